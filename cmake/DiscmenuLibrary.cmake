# Each folder of the program is one static library, and a library's headers are reached only
# by the targets that link it: every library gets an include root of its own in the build
# tree, holding nothing but a link to its folder under the folder's path. "menu/Main.h"
# then resolves in the menu and in what links the menu, and nowhere else, so an include
# that runs up a layer fails to compile instead of quietly tying the layers together.

# Makes `folder` (relative to the source root) reachable by its path from `target`'s
# sources, and from what links `target` when `scope` is PUBLIC.
function(discmenu_include_folder target scope folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# discmenu_library(<name> SOURCES <files> [USES <libraries below it>] [PRIVATE <libraries>])
# A library of the folder it is declared in. USES are the libraries whose headers its own
# headers include; PRIVATE ones only its sources see.
function(discmenu_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  discmenu_include_folder(${name} PUBLIC ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
endfunction()
