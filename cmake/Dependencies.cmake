# Third-party libraries, all from Debian's packages. Each becomes a target third_party::<name>.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(vkz_dependency name package)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    # A definition that only some folders see would not match the shared precompiled header.
    set_property(TARGET PkgConfig::${name} PROPERTY INTERFACE_COMPILE_OPTIONS "")
    add_library(third_party::${name} ALIAS PkgConfig::${name})
endfunction()

vkz_dependency(bullet bullet)
vkz_dependency(crypto libcrypto)
vkz_dependency(curl libcurl)
vkz_dependency(epoxy epoxy)
vkz_dependency(fmt fmt)
vkz_dependency(freetype freetype2)
vkz_dependency(glm glm)
vkz_dependency(gmock gmock)
vkz_dependency(httplib cpp-httplib)
vkz_dependency(json nlohmann_json)
vkz_dependency(openal openal)
vkz_dependency(sdl2 sdl2)
vkz_dependency(sqlite sqlite3)
vkz_dependency(ssl libssl)
vkz_dependency(stb stb)
vkz_dependency(tinygltf tinygltf)
vkz_dependency(yaml yaml-cpp)
vkz_dependency(zip libzip)
vkz_dependency(zlib zlib)

# Debian builds cpp-httplib with these, and they change the layout of its classes.
add_compile_definitions(CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_FORCE_XYZW_ONLY)
