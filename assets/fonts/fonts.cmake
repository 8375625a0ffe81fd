# The UI's fonts: copied at configure time from the system's font packages into the build's fonts folder, so
# the repository holds no font files. Each entry is "<name in the folder>|<system file>|<Debian package>"; the
# packages are in scripts/packages.txt, which ./run.sh and ./test.sh install when missing. Fallbacks are tried in
# name order for the characters the regular and bold faces lack.
#   DejaVu Sans (regular, bold): Latin, Cyrillic, Greek, Arabic; free licence (Bitstream Vera derivative).
#   WenQuanYi Micro Hei: Japanese, Korean and Chinese; Apache License 2.0.
set(TORVANE_FONTS_DIR "${PROJECT_BINARY_DIR}/fonts")
set(torvane_fonts
    "Regular.ttf|/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf|fonts-dejavu-core"
    "Bold.ttf|/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|fonts-dejavu-core"
    "Fallback1_CJK.ttc|/usr/share/fonts/truetype/wqy/wqy-microhei.ttc|fonts-wqy-microhei")
file(MAKE_DIRECTORY "${TORVANE_FONTS_DIR}")
foreach(entry IN LISTS torvane_fonts)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 source)
    list(GET parts 2 package)
    if(EXISTS "${source}")
        file(COPY_FILE "${source}" "${TORVANE_FONTS_DIR}/${name}" ONLY_IF_DIFFERENT)
    else()
        message(WARNING "Font ${source} is missing (Debian package ${package}): the text it covers is not drawn")
    endif()
endforeach()
