# Every outside library comes from a Debian package (scripts/packages.txt). Each is found here once, as a global
# imported target, and linked by that name wherever it is needed (PkgConfig::<NAME>, nlohmann_json::nlohmann_json).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json 3 REQUIRED GLOBAL)
if(TORVANE_BENCH)
    find_package(benchmark REQUIRED)
endif()

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET GLOBAL bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET GLOBAL epoxy)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET GLOBAL libenet)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET GLOBAL cpp-httplib)
pkg_check_modules(HOGWEED REQUIRED IMPORTED_TARGET GLOBAL hogweed)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET GLOBAL icu-i18n icu-uc)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET GLOBAL nettle)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET GLOBAL openssl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET GLOBAL pugixml)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET GLOBAL SDL2_ttf)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)
pkg_check_modules(LIBNOTIFY IMPORTED_TARGET GLOBAL libnotify)
if(NOT LIBNOTIFY_FOUND)
    message(FATAL_ERROR "libnotify (Debian package libnotify-dev) is missing: the game shows push notifications "
                        "on the desktop with it. Run scripts/install-deps.sh, which installs scripts/packages.txt.")
endif()

# Bullet's headers come in as system headers, so their warnings never show in our build.
get_target_property(bullet_includes PkgConfig::BULLET INTERFACE_INCLUDE_DIRECTORIES)
set_target_properties(PkgConfig::BULLET PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${bullet_includes}")
