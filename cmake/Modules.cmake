# carchain_library(NAME DIRS [DEPS...]): a static library carchain_NAME of the .cpp files in DIRS (a list of
# folders), linking carchain_DEP for each DEP.
#
# Its include root is a folder of the build that holds one link per source folder (build/include/NAME/core ->
# src/engine/core), so `#include "core/World.h"` resolves only where carchain_core is linked. A library sees its
# own root and, through PUBLIC linking, the roots of everything below it; including a library above it, or one
# it does not link, fails to compile.
function(carchain_library name dirs)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(MAKE_DIRECTORY ${root})
  set(sources "")
  foreach(dir IN LISTS dirs)
    get_filename_component(leaf ${dir} NAME)
    get_filename_component(parent ${dir} DIRECTORY)
    # A subfolder of a listed folder is reached through its parent's link (level/tutorial/...).
    if(NOT parent IN_LIST dirs AND NOT EXISTS ${root}/${leaf})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${leaf} SYMBOLIC)
    endif()
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "src/app/main.*\\.cpp$")
  if(CARCHAIN_WEB)
    list(FILTER sources EXCLUDE REGEX "_desktop\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_web\\.cpp$")
  endif()
  add_library(carchain_${name} STATIC ${sources})
  target_include_directories(carchain_${name} PUBLIC ${root})
  foreach(dep IN LISTS ARGN)
    target_link_libraries(carchain_${name} PUBLIC carchain_${dep})
  endforeach()
endfunction()
