# Every library comes from the system; packages.txt names the Debian packages.

find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(sdl_media REQUIRED IMPORTED_TARGET SDL2_image SDL2_mixer)
pkg_check_modules(gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(freetype REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(tinyxml2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(rapidjson REQUIRED IMPORTED_TARGET RapidJSON)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)

# glibc's character-set converter, for the GBK texts of the servers.
find_package(Iconv REQUIRED)

# Only the JNI headers: the host's virtual machine loads the client, so the client never links libjvm. The JDK is
# the one whose javac is on the path, so that the headers and the JVM of the tests agree.
find_program(MAHJONG_JAVAC javac REQUIRED)
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(REAL_PATH ${MAHJONG_JAVAC} javac_path)
    cmake_path(GET javac_path PARENT_PATH java_bin)
    cmake_path(GET java_bin PARENT_PATH JAVA_HOME)
endif()
# The headless JDK has no AWT, and nothing here needs it.
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java 17 REQUIRED COMPONENTS Runtime Development)
