# The floors of the system: one library per folder of src/, named
# se_<floor>, made of the folder's .cpp files (a CONFIGURE_DEPENDS glob, so a
# new file joins its folder's library without a change here). A floor's
# library links the floors below it that its files include, and nothing else
# is on its include path: a file that includes a header of a floor its
# library does not link fails to compile.
#
# Includes keep the form "store/event_record.h", the folder's path in src/
# and the file. Each floor is reached through an include root of its own in
# the build tree, made when CMake configures: floors/<floor>/<folder>/ is a
# folder holding a symbolic link to each file of src/<folder>, and the root
# floors/<floor> is what se_<floor> puts on the include path of whoever links
# it. src/ itself is on no include path.
#
# The floor's .cpp files are compiled through those links too. A file's own
# folder is where an include in quotes is looked for first; in the build tree
# the folder beside it is not there, so "../screen/modal.h" names no file and
# fails to compile like any include of a floor that is not linked.
#
#   se_floor(<floor> [FROM <folder>] [NOT_IN_LIBRARY <regex>])
#
# FROM names the folder when it is not src/<floor> (the platform's floors,
# platform/terminal and the others). NOT_IN_LIBRARY leaves sources out of the
# library that are not its own (main.cpp, which only the program builds); they
# are linked beside the others, and SE_FLOOR_DIR_<floor> names that folder.
# A floor of headers only is an INTERFACE library: what it links, it links
# INTERFACE.

set(SE_FLOORS_DIR ${CMAKE_BINARY_DIR}/floors)

# The folder <dir> holds a symbolic link to each of <files> (names in the
# folder src/<folder>) and nothing else: links to files no longer there go.
# A folder that was itself a link (an older build tree) goes first; removing
# a link never removes what it points to.
function(se_link_files dir folder)
  if(IS_SYMLINK ${dir})
    file(REMOVE ${dir})
  endif()
  file(MAKE_DIRECTORY ${dir})
  file(GLOB present RELATIVE ${dir} ${dir}/*)
  foreach(name ${present})
    if(NOT name IN_LIST ARGN)
      file(REMOVE ${dir}/${name})
    endif()
  endforeach()
  foreach(name ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder}/${name} ${dir}/${name} SYMBOLIC)
  endforeach()
endfunction()

# The include root <root> leads to <folder> (a path of src/, "store" or
# "platform/files") and to nothing else: whatever an older build tree left
# beside the path, at any of its levels, goes.
function(se_clear_root root folder)
  string(REPLACE "/" ";" steps ${folder})
  set(level ${root})
  foreach(step ${steps})
    file(MAKE_DIRECTORY ${level})
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${level} ${level}/*)
    foreach(entry ${entries})
      if(NOT entry STREQUAL step)
        file(REMOVE_RECURSE ${level}/${entry})
      endif()
    endforeach()
    set(level ${level}/${step})
  endforeach()
endfunction()

function(se_floor floor)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM;NOT_IN_LIBRARY" "")
  set(folder ${floor})
  if(arg_FROM)
    set(folder ${arg_FROM})
  endif()
  set(source_dir ${CMAKE_SOURCE_DIR}/src/${folder})
  if(NOT IS_DIRECTORY ${source_dir})
    message(FATAL_ERROR "The floor ${floor} has no folder src/${folder}")
  endif()

  file(GLOB files CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.cpp ${source_dir}/*.h)
  set(linked ${SE_FLOORS_DIR}/${floor}/${folder})
  se_clear_root(${SE_FLOORS_DIR}/${floor} ${folder})
  se_link_files(${linked} ${folder} ${files})
  set(SE_FLOOR_DIR_${floor} ${linked} PARENT_SCOPE)

  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(arg_NOT_IN_LIBRARY)
    list(FILTER sources EXCLUDE REGEX "${arg_NOT_IN_LIBRARY}")
  endif()
  list(TRANSFORM sources PREPEND ${linked}/)
  if(sources)
    add_library(se_${floor} STATIC ${sources})
    target_include_directories(se_${floor} PUBLIC ${SE_FLOORS_DIR}/${floor})
  else()
    add_library(se_${floor} INTERFACE)
    target_include_directories(se_${floor} INTERFACE ${SE_FLOORS_DIR}/${floor})
  endif()
endfunction()

# A probe of the floors: <source> compiled as a file of the library <library>
# would be, with the include path that library's own files have (its root and
# those of all it links, PUBLIC or PRIVATE), in a target left out of "all".
# Like the floors' own files it is compiled through a link, in a folder of
# its own whose parent holds nothing else; BESIDE <folder> puts a link to
# src/<folder> next to that folder, as src/ has it. The test
# programs.folder_floors.<name> builds it; with FAILS it passes when the
# compile fails.
function(se_floor_probe name library source)
  cmake_parse_arguments(PARSE_ARGV 3 arg "FAILS" "BESIDE" "")
  set(probe_root ${CMAKE_BINARY_DIR}/floor_probes/${name})
  file(REMOVE_RECURSE ${probe_root})
  get_filename_component(file_name ${source} NAME)
  file(MAKE_DIRECTORY ${probe_root}/probe)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${source} ${probe_root}/probe/${file_name} SYMBOLIC)
  if(arg_BESIDE)
    get_filename_component(beside_parent ${probe_root}/${arg_BESIDE} DIRECTORY)
    file(MAKE_DIRECTORY ${beside_parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${arg_BESIDE} ${probe_root}/${arg_BESIDE} SYMBOLIC)
  endif()
  add_library(floor_probe_${name} OBJECT EXCLUDE_FROM_ALL ${probe_root}/probe/${file_name})
  target_include_directories(floor_probe_${name} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  add_test(NAME programs.folder_floors.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target floor_probe_${name})
  # The probes build in this build folder, one at a time.
  set_tests_properties(programs.folder_floors.${name} PROPERTIES LABELS floors RESOURCE_LOCK floor_probes
                       WILL_FAIL ${arg_FAILS})
endfunction()
