// Assembles the page template from its parts: one HTML file that opens
// from file:// and never asks the network for anything. The styles and
// the page's own script are inline and minified; the terminal library,
// the player's module and its WebAssembly ride along as gzip streams in
// base64, which the page unpacks with the browser's DecompressionStream
// (host.js), so the page is a fraction of their size and shows its first
// screen while they unpack. The page's policy names every script and
// style it runs by its hash: nothing else inline runs, nothing is loaded.
// The template keeps one placeholder, the game's files, which `vorn web`
// fills (web/page_builder.cpp).
//
//   node assemble_page.mjs PAGE_FOLDER NODE_MODULES MODULE_JS MODULE_WASM OUT
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const [pageFolder, nodeModules, moduleJs, moduleWasm, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node assemble_page.mjs PAGE_FOLDER NODE_MODULES MODULE_JS MODULE_WASM OUT");
  process.exit(2);
}
const esbuild = createRequire(path.join(nodeModules, "noop.js"))("esbuild");
const xtermFolder = path.join(nodeModules, "@xterm", "xterm");
const read = (file) => fs.readFileSync(file, "utf8");

// No source map travels with the page: a comment naming one sends the
// browser's tools looking for a file that is not there.
function withoutSourceMap(text) {
  return text.replace(/^\/\/[#@] sourceMappingURL=.*$/gm, "").replace(/\/\*[#@] sourceMappingURL=[^*]*\*\//g, "");
}

const minified = (code, loader) => esbuild.transformSync(code, { loader, minify: true, legalComments: "none", charset: "utf8" }).code;
const hash = (text) => "'sha256-" + crypto.createHash("sha256").update(text, "utf8").digest("base64") + "'";
const packed = (bytes) => zlib.gzipSync(bytes, { level: 9 }).toString("base64");
// Nothing inside an inline script or style may end it early.
const inline = (text, tag) => text.split("</" + tag).join("<\\/" + tag);

// The terminal's licence goes with it.
const licence = read(path.join(xtermFolder, "LICENSE")).split("*/").join("* /");
const xtermCode = "/* xterm.js\n" + licence + "*/\n" + withoutSourceMap(read(path.join(xtermFolder, "lib", "xterm.js")));
const moduleCode = minified(withoutSourceMap(read(moduleJs)), "js");
const styles = inline(minified(withoutSourceMap(read(path.join(xtermFolder, "css", "xterm.css"))) + "\n" +
  read(path.join(pageFolder, "page.css")), "css"), "style").trim();
const pageParts = ["messages.js", "transcript.js", "host.js", "page.js"].map((part) => read(path.join(pageFolder, part)));
const pageCode = inline(minified(pageParts.join("\n"), "js"), "script").trim();

// The parts are run as scripts the page makes (host.js), so the policy
// holds their hashes as well as the inline script's.
const policy = [
  "default-src 'none'",
  `script-src ${hash(pageCode)} ${hash(xtermCode)} ${hash(moduleCode)} 'wasm-unsafe-eval'`,
  `style-src ${hash(styles)}`,
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

let html = read(path.join(pageFolder, "page.html"));
function put(slot, text) {
  if (html.split(slot).length !== 2) throw new Error(`page.html must hold ${slot} once`);
  html = html.replace(slot, () => text);
}
put("@POLICY@", policy);
put("/*@STYLES@*/", styles);
put("@XTERM@", packed(Buffer.from(xtermCode, "utf8")));
put("@MODULE@", packed(Buffer.from(moduleCode, "utf8")));
put("@WASM@", packed(fs.readFileSync(moduleWasm)));
put("/*@PAGE@*/", pageCode);
fs.writeFileSync(out, html);
