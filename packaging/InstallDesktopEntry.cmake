# Writes the desktop entry at install time, when the prefix is known (`cmake --install
# --prefix` may differ from the configured one): the program and icon by their full paths,
# so the entry works for a prefix outside the usual search paths.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(exe "${prefix}/${GN_BINDIR}/gravenight")
set(icon "${prefix}/${GN_DATADIR}/icons/hicolor/256x256/apps/gravenight.png")

# Exec takes a quoted argument: inside the quotes \, ", ` and $ are escaped with a
# backslash, and a literal % is doubled. Icon is a plain string: only \ is escaped.
string(REPLACE "\\" "\\\\" exe "${exe}")
string(REPLACE "\"" "\\\"" exe "${exe}")
string(REPLACE "`" "\\`" exe "${exe}")
string(REPLACE "$" "\\$" exe "${exe}")
string(REPLACE "%" "%%" exe "${exe}")
string(REPLACE "\\" "\\\\" icon "${icon}")
# The desktop entry format also gives a backslash a second meaning inside Exec's string.
string(REPLACE "\\" "\\\\" exe "${exe}")

file(READ "${GN_SOURCE_DIR}/packaging/gravenight.desktop.in" entry)
string(REPLACE "@GN_EXECUTABLE@" "\"${exe}\"" entry "${entry}")
string(REPLACE "@GN_ICON@" "${icon}" entry "${entry}")
set(target "$ENV{DESTDIR}${prefix}/${GN_DATADIR}/applications/gravenight.desktop")
message(STATUS "Installing: ${target}")
file(WRITE "${target}" "${entry}")
