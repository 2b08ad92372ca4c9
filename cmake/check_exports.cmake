# cmake -D OBJDUMP=<tool> -D MODULE=<file> -D "EXPECTED=<name>,..." -P check_exports.cmake
# Fails unless the module exports exactly these names, and nothing by number alone.

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*(\n\t[^\n]*)*" table "${headers}")
string(REGEX MATCHALL "\n\t\\[ *[0-9]+\\][^\n]*" names "${table}")
list(TRANSFORM names REPLACE ".*[] ]" "")
string(REGEX MATCHALL "Export RVA|Forwarder RVA" addresses "${headers}")

string(REPLACE "," ";" expected ${EXPECTED})
list(SORT names)
list(SORT expected)
list(LENGTH addresses address_count)
list(LENGTH expected expected_count)
if(NOT names STREQUAL expected OR NOT address_count EQUAL expected_count)
  message(FATAL_ERROR "${MODULE} has ${address_count} exports, named ${names}; expected ${expected}")
endif()
