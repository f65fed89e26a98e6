# Writes the page's service worker from web/sw.js with the build's name: a
# digest of the files it caches, so every different build gets its own cache.
#   cmake -DTEMPLATE=web/sw.js -DOUT=build-web/sw.js -DFILES="a;b;..." -P cmake/WebServiceWorker.cmake
set(_all "")
foreach(_f ${FILES})
    file(SHA256 ${_f} _h)
    string(APPEND _all "${_h}")
endforeach()
string(SHA256 _build "${_all}")
string(SUBSTRING "${_build}" 0 16 VELMORA_BUILD)
configure_file(${TEMPLATE} ${OUT} @ONLY)
