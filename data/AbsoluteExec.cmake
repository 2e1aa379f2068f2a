# Run while installing (see CMakeLists.txt): points the installed menu entry's Exec line at the
# program's full path. In: zumeko_entry, the installed entry (with any DESTDIR);
# zumeko_program, where the program runs from (without DESTDIR).

# A path of plain characters is written as it is; any other is quoted as the desktop entry
# format asks: inside the quotes \ " ` $ take a backslash, the value's own escaping doubles
# every backslash, and % is doubled for the field codes.
if(zumeko_program MATCHES "^[A-Za-z0-9/._+-]+$")
  set(exec "${zumeko_program}")
else()
  string(REGEX REPLACE "([\\\\\"`$])" "\\\\\\1" exec "${zumeko_program}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "%" "%%" exec "${exec}")
  set(exec "\"${exec}\"")
endif()

file(READ "${zumeko_entry}" entry)
string(REGEX MATCH "\nExec=[^\n]*" line "${entry}")
string(REPLACE "${line}" "\nExec=${exec}" entry "${entry}")
file(WRITE "${zumeko_entry}" "${entry}")
