cmake_minimum_required(VERSION 3.20)
# Assembles the page template from its parts: page.html with the styles
# and scripts put inline (a page that opens from file:// and never asks
# the network for anything). The template keeps one placeholder, the
# game's files, which `vorn web` fills.
#   -DPAGE=web/page  -DXTERM=node_modules/@xterm/xterm
#   -DMODULE=the module's JavaScript (the WebAssembly inside)  -DOUT=template
function(inline_part file out_var)
  file(READ ${file} text)
  # Nothing inside an inline script may end it early.
  string(REPLACE "</script" "<\\/script" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

file(READ ${PAGE}/page.html html)
file(READ ${XTERM}/css/xterm.css xterm_css)
file(READ ${PAGE}/page.css page_css)
inline_part(${XTERM}/lib/xterm.js xterm_js)
# The terminal's licence goes with it.
file(READ ${XTERM}/LICENSE xterm_licence)
string(REPLACE "*/" "* /" xterm_licence "${xterm_licence}")
set(xterm_js "/* xterm.js\n${xterm_licence}*/\n${xterm_js}")
inline_part(${MODULE} module_js)
set(page_js "")
foreach(part messages.js transcript.js host.js page.js)
  inline_part(${PAGE}/${part} text)
  string(APPEND page_js "${text}\n")
endforeach()

string(REPLACE "/*@STYLES@*/" "${xterm_css}\n${page_css}" html "${html}")
string(REPLACE "/*@XTERM@*/" "${xterm_js}" html "${html}")
string(REPLACE "/*@MODULE@*/" "${module_js}" html "${html}")
string(REPLACE "/*@PAGE@*/" "${page_js}" html "${html}")
file(WRITE ${OUT} "${html}")
