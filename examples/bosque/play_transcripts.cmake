# Plays the example's walkthroughs with vorn test in a folder of their own
# holding a copy of the game, its title and its pictures, so that the games
# they save never land on the distribution disk. The folder is made afresh
# and removed afterwards, also when a walkthrough differs.
#   -DVORN=vorn  -DDIST=the disk  -DWORK=the folder  -DTRANSCRIPTS=a|b|...
string(REPLACE "|" ";" transcripts "${TRANSCRIPTS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB pictures "${DIST}/*.pcx")
file(COPY "${DIST}/bosque" "${DIST}/bosque.tlt" ${pictures} DESTINATION "${WORK}")
execute_process(
  COMMAND "${VORN}" test bosque ${transcripts}
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE status)
file(REMOVE_RECURSE "${WORK}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vorn test ended with ${status}")
endif()
