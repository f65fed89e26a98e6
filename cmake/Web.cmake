# The browser build (emscripten, preset `web`): WebGL, Web Audio and the
# browser's storage instead of SDL. Only header-only and single-file
# libraries reach it, through a folder of links to their Debian headers, so
# the rest of /usr/include (glibc's headers) never mixes with emscripten's.
set(VELMORA_WEB_ASSETS "${PROJECT_SOURCE_DIR}/build/assets" CACHE PATH
    "Asset folder packaged into the page (made by the desktop build's velmora_assets)")

set(_web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${_web_include})
foreach(_dir nlohmann stb rapidxml)
    if(NOT EXISTS /usr/include/${_dir})
        message(FATAL_ERROR "web build: /usr/include/${_dir} is missing (run scripts/bootstrap web)")
    endif()
    file(CREATE_LINK /usr/include/${_dir} ${_web_include}/${_dir} SYMBOLIC)
endforeach()

# Imported targets' include folders count as system headers (no warnings).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_include})
# The XML reader the property lists use, over rapidxml (header-only).
add_library(pugixml::pugixml INTERFACE IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
    "${PROJECT_SOURCE_DIR}/engine/platform/web/xml;${_web_include}")
# stb's decoders, for the browser backend only.
add_library(velmora::stb INTERFACE IMPORTED)
set_target_properties(velmora::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_web_include})

# Bad content is reported through caught exceptions (JSON, numbers), so
# catching must work in the browser too.
add_compile_options(-fexceptions
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/engine/platform/web/compat/FloatCharconv.h>")
add_link_options(-fexceptions)

# The linker's JavaScript tools need Debian's node modules (acorn), which a
# node from outside Debian does not look for by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_custom_target(velmora_assets
    COMMAND ${CMAKE_COMMAND} -E echo "packaging assets from ${VELMORA_WEB_ASSETS}"
    COMMAND test -f ${VELMORA_WEB_ASSETS}/fonts/game.ttf
    VERBATIM)

# Turns the program target into the page: index.html (web/index.html),
# index.js, index.wasm, index.data (what the home screen needs) and
# content.data (the rest of the assets, fetched behind the home screen:
# web/late-content.txt), the web manifest, its icons and the service worker
# (sw.js, its cache named after this build).
function(velmora_web_program)
    set(_web ${PROJECT_SOURCE_DIR}/web)
    set_target_properties(velmora PROPERTIES OUTPUT_NAME index SUFFIX ".js")
    target_link_options(velmora PRIVATE
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=134217728
        -sTOTAL_STACK=1048576
        -sMIN_WEBGL_VERSION=1
        -sMAX_WEBGL_VERSION=1
        -sASYNCIFY=1
        -sASYNCIFY_STACK_SIZE=65536
        -sFORCE_FILESYSTEM=1
        -sEXIT_RUNTIME=1
        -lidbfs.js
        "SHELL:--pre-js ${_web}/pre.js"
        "SHELL:--preload-file ${VELMORA_WEB_ASSETS}@/assets")
    # What comes behind the home screen (content.data) stays out of the
    # program's own package.
    set(_late ${_web}/late-content.txt)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_late})
    file(STRINGS ${_late} _late_lines)
    foreach(_line ${_late_lines})
        string(STRIP "${_line}" _line)
        if(_line AND NOT _line MATCHES "^#")
            target_link_options(velmora PRIVATE "SHELL:--exclude-file ${VELMORA_WEB_ASSETS}/${_line}")
        endif()
    endforeach()
    set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js ${_late})
    # Repackage when the desktop build has remade the content.
    foreach(_stamp assets.stamp assetgen.stamp)
        if(EXISTS ${VELMORA_WEB_ASSETS}/../${_stamp})
            set_property(TARGET velmora APPEND PROPERTY LINK_DEPENDS ${VELMORA_WEB_ASSETS}/../${_stamp})
        endif()
    endforeach()
    set(_out ${PROJECT_BINARY_DIR})
    set(_stamps "")
    foreach(_stamp assets.stamp assetgen.stamp)
        if(EXISTS ${VELMORA_WEB_ASSETS}/../${_stamp})
            list(APPEND _stamps ${VELMORA_WEB_ASSETS}/../${_stamp})
        endif()
    endforeach()
    find_package(Python3 COMPONENTS Interpreter REQUIRED)
    add_custom_command(OUTPUT ${_out}/content.data
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/pack-web-content ${VELMORA_WEB_ASSETS} ${_late}
                ${_out}/content.data
        DEPENDS ${PROJECT_SOURCE_DIR}/scripts/pack-web-content ${_late} ${_stamps}
        VERBATIM)
    set(_icons ${VELMORA_WEB_ASSETS}/../web-icons)
    add_custom_command(OUTPUT ${_out}/index.html ${_out}/manifest.webmanifest ${_out}/icons/icon-512.png
        COMMAND ${CMAKE_COMMAND} -E copy ${_web}/index.html ${_web}/manifest.webmanifest ${_out}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${_icons} ${_out}/icons
        DEPENDS ${_web}/index.html ${_web}/manifest.webmanifest ${_icons}/icon-512.png
        VERBATIM)
    # The service worker is named after everything it caches, so it is
    # written after the program is linked.
    set(_cached ${_out}/index.html ${_out}/index.js ${_out}/index.wasm ${_out}/index.data ${_out}/content.data
                ${_out}/manifest.webmanifest)
    add_custom_command(OUTPUT ${_out}/sw.js
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${_web}/sw.js -DOUT=${_out}/sw.js "-DFILES=${_cached}"
                -P ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake
        DEPENDS ${_web}/sw.js ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake ${_out}/index.html
                ${_out}/manifest.webmanifest ${_out}/content.data velmora
        VERBATIM)
    add_custom_target(velmora_page ALL DEPENDS ${_out}/index.html ${_out}/sw.js velmora)
endfunction()
