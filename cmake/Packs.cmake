# The build's asset packs: scripts/make_pack_manifest.py turns each folder assets/packs/<name>/ into
# <name>.pack in TORVANE_BUILT_PACKS_DIR and keeps assets/packs/manifest.json up to date with the archives'
# sizes and SHA-256. The game's pack store and the services app fetch the archives from there; they are never
# committed. They are made again when a pack's files or the script change.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(TORVANE_BUILT_PACKS_DIR "${PROJECT_BINARY_DIR}/packs")
file(GLOB_RECURSE torvane_pack_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/packs/*/*")
set(torvane_packs_stamp "${TORVANE_BUILT_PACKS_DIR}/.made")
add_custom_command(OUTPUT "${torvane_packs_stamp}"
    COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/scripts/make_pack_manifest.py"
        --out "${TORVANE_BUILT_PACKS_DIR}" --stamp "${torvane_packs_stamp}"
    DEPENDS "${PROJECT_SOURCE_DIR}/scripts/make_pack_manifest.py" ${torvane_pack_sources}
    COMMENT "Building the asset packs"
    VERBATIM)
add_custom_target(torvane_packs ALL DEPENDS "${torvane_packs_stamp}")
