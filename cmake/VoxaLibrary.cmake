# Layering that the build enforces.
#
# Every source includes a project header by its path under src/
# ("db/fb/Connection.h"). There is no include path to src/ itself: each
# library publishes only its own headers, through a folder of links in the
# build tree that repeats their path under src/. A target therefore sees the
# headers of the libraries it links (directly or through their public
# dependencies) and nothing else; including a header of a library it does not
# link fails to compile.

# voxa_publish_headers(<target> <headers...>)
# Makes the headers reachable by their path under src/ for <target> and for
# whatever links it.
function(voxa_publish_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  # Links of headers that were removed or renamed must not linger.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${rel})
  foreach(header IN LISTS ARGN)
    get_filename_component(file_name ${header} NAME)
    file(CREATE_LINK ${header} ${root}/${rel}/${file_name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# voxa_library(<name> [DEPS <targets...>])
# A layer library made of every source and header of the calling folder. DEPS
# are the libraries its headers or sources use; they are linked publicly, so
# a library's users see what its headers include.
function(voxa_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "// The library has no sources yet: its folder waits for them.\n")
    set(sources ${empty})
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  voxa_publish_headers(${name} ${headers})
  target_link_libraries(${name} PUBLIC voxa_options ${ARG_DEPS})
endfunction()
