# Runs lupdate over the workspace's sources into a copy of the translation file and fails when a
# text of the sources has no English there (a text added since the file was last brought up to
# date, or one left untranslated). Fix: cmake --build build --target update_translations, then
# translate what is marked unfinished in ui/translations/morvask7_en.ts.
#   cmake -DLUPDATE=... -DSOURCE_DIR=... -DWORK_DIR=... -P translation_check.cmake
set(_ts ${SOURCE_DIR}/ui/translations/morvask7_en.ts)
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${_ts} DESTINATION ${WORK_DIR})
file(GLOB _sources ${SOURCE_DIR}/ui/*.cpp ${SOURCE_DIR}/ui/*.h)
execute_process(COMMAND ${LUPDATE} -silent -I ${SOURCE_DIR} -no-obsolete -locations none ${_sources}
                        -ts ${WORK_DIR}/morvask7_en.ts
                RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${_status})")
endif()
file(READ ${WORK_DIR}/morvask7_en.ts _text)
string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*<translation type=\"unfinished\"" _missing "${_text}")
list(LENGTH _missing _count)
if(_count GREATER 0)
  foreach(_m ${_missing})
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" _source "${_m}")
    message("No English for: ${_source}")
  endforeach()
  message(FATAL_ERROR "${_count} text(s) of the workspace have no English in ${_ts}")
endif()
message("Every text of the workspace has its English.")
