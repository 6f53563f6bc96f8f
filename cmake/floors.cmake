# The floors of the system: one static library per folder of src/, named
# se_<floor>, made of the folder's .cpp files (a CONFIGURE_DEPENDS glob, so a
# new file joins its folder's library without a change here). A floor's
# library links the floors below it that its files include, and nothing else
# is on its include path: a file that includes a header of a floor its
# library does not link fails to compile.
#
# Includes keep the form "store/event_record.h". Each floor is reached
# through an include root of its own in the build tree, made when CMake
# configures: floors/<floor>/<folder>, a symbolic link to src/<folder>, is
# what se_<floor> puts on the include path of whoever links it. src/ itself
# is on no include path.
#
#   se_floor(<floor> [FROM <folder>] [ONLY <regex> | EXCEPT <regex>]
#            [NOT_IN_LIBRARY <regex>])
#
# FROM names the folder when the floor is a part of another floor's folder
# (the terminal, in platform/). ONLY and EXCEPT take the folder's files whose
# path in the folder matches (or does not match) the regex, .cpp and .h
# alike; the include root then holds a link per header rather than one to the
# folder, so that the other part's headers stay off its path. NOT_IN_LIBRARY
# leaves sources out of the library that are not its own (main.cpp, which
# only the program builds).

set(SE_FLOORS_DIR ${CMAKE_BINARY_DIR}/floors)

# Keeps in the list named <list> the paths that match <regex> (KEEP) or that
# do not (DROP).
function(se_filter_paths list mode regex)
  if(regex STREQUAL "")
    return()
  endif()
  if(mode STREQUAL "KEEP")
    list(FILTER ${list} INCLUDE REGEX "${regex}")
  else()
    list(FILTER ${list} EXCLUDE REGEX "${regex}")
  endif()
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()

# The include root <root> holds all of src/<folder>: one link to the folder.
function(se_link_whole_folder root folder)
  set(link ${SE_FLOORS_DIR}/${root}/${folder})
  # A root that held a link per header before is a folder of links: it goes
  # (REMOVE_RECURSE removes links, never what they point to).
  if(IS_DIRECTORY ${link} AND NOT IS_SYMLINK ${link})
    file(REMOVE_RECURSE ${link})
  endif()
  file(MAKE_DIRECTORY ${SE_FLOORS_DIR}/${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
endfunction()

# The include root <root> holds the given headers of src/<folder> (paths in
# the folder), one link each; links to headers no longer given go.
function(se_link_headers root folder)
  set(link ${SE_FLOORS_DIR}/${root}/${folder})
  if(IS_SYMLINK ${link})
    file(REMOVE ${link})
  endif()
  file(MAKE_DIRECTORY ${link})
  file(GLOB_RECURSE present RELATIVE ${link} ${link}/*)
  foreach(header ${present})
    if(NOT header IN_LIST ARGN)
      file(REMOVE ${link}/${header})
    endif()
  endforeach()
  foreach(header ${ARGN})
    get_filename_component(subfolder ${link}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${subfolder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder}/${header} ${link}/${header} SYMBOLIC)
  endforeach()
endfunction()

function(se_floor floor)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM;ONLY;EXCEPT;NOT_IN_LIBRARY" "")
  set(folder ${floor})
  if(arg_FROM)
    set(folder ${arg_FROM})
  endif()
  set(source_dir ${CMAKE_SOURCE_DIR}/src/${folder})
  if(NOT IS_DIRECTORY ${source_dir})
    message(FATAL_ERROR "The floor ${floor} has no folder src/${folder}")
  endif()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.cpp)
  se_filter_paths(sources KEEP "${arg_ONLY}")
  se_filter_paths(sources DROP "${arg_EXCEPT}")
  se_filter_paths(sources DROP "${arg_NOT_IN_LIBRARY}")
  if(arg_ONLY OR arg_EXCEPT)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*.h)
    se_filter_paths(headers KEEP "${arg_ONLY}")
    se_filter_paths(headers DROP "${arg_EXCEPT}")
    se_link_headers(${floor} ${folder} ${headers})
  else()
    se_link_whole_folder(${floor} ${folder})
  endif()

  list(TRANSFORM sources PREPEND ${source_dir}/)
  add_library(se_${floor} STATIC ${sources})
  target_include_directories(se_${floor} PUBLIC ${SE_FLOORS_DIR}/${floor})
endfunction()

# A probe of the floors: <source> compiled as a file of the library <library>
# would be, with the include path that library's own files have (its root and
# those of all it links, PUBLIC or PRIVATE), in a target left out of "all".
# The test programs.folder_floors.<name> builds it; with FAILS it passes when
# the compile fails.
function(se_floor_probe name library source)
  cmake_parse_arguments(PARSE_ARGV 3 arg "FAILS" "" "")
  add_library(floor_probe_${name} OBJECT EXCLUDE_FROM_ALL ${source})
  target_include_directories(floor_probe_${name} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
  add_test(NAME programs.folder_floors.${name}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target floor_probe_${name})
  # The probes build in this build folder, one at a time.
  set_tests_properties(programs.folder_floors.${name} PROPERTIES LABELS floors RESOURCE_LOCK floor_probes
                       WILL_FAIL ${arg_FAILS})
endfunction()
