# Every third-party library comes from a Debian package (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)  # module mode: Debian ships no config file
pkg_check_modules(STB IMPORTED_TARGET stb)

if(NOT TARGET velmora_bullet)
  add_library(velmora_bullet INTERFACE)
  target_include_directories(velmora_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(velmora_bullet INTERFACE ${BULLET_LIBRARIES})
endif()

if(VELMORA_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VELMORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
