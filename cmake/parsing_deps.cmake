# Installs the pinned tree-sitter runtime and grammar sources from deps/package-lock.json into the
# build tree (npm ci --ignore-scripts; nothing is executed from the packages) and compiles them as
# static C libraries. The install is redone only when the lock file changes.

set(DEPS_SOURCE_DIR ${CMAKE_SOURCE_DIR}/deps)
set(DEPS_DIR ${CMAKE_BINARY_DIR}/deps)
set(DEPS_MODULES ${DEPS_DIR}/node_modules)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${DEPS_SOURCE_DIR}/package.json ${DEPS_SOURCE_DIR}/package-lock.json)

file(SHA256 ${DEPS_SOURCE_DIR}/package-lock.json DEPS_LOCK_HASH)
set(DEPS_STAMP ${DEPS_DIR}/installed.sha256)
set(DEPS_INSTALLED_HASH "")
if(EXISTS ${DEPS_STAMP})
  file(READ ${DEPS_STAMP} DEPS_INSTALLED_HASH)
endif()

if(NOT DEPS_INSTALLED_HASH STREQUAL DEPS_LOCK_HASH)
  find_program(NPM npm REQUIRED)
  message(STATUS "Installing pinned parsing sources with npm ci")
  file(REMOVE_RECURSE ${DEPS_DIR})
  file(MAKE_DIRECTORY ${DEPS_DIR})
  file(COPY ${DEPS_SOURCE_DIR}/package.json ${DEPS_SOURCE_DIR}/package-lock.json DESTINATION ${DEPS_DIR})
  execute_process(
    COMMAND ${NPM} ci --ignore-scripts --no-audit --no-fund
    WORKING_DIRECTORY ${DEPS_DIR}
    RESULT_VARIABLE DEPS_NPM_RESULT)
  if(NOT DEPS_NPM_RESULT EQUAL 0)
    message(FATAL_ERROR "npm ci failed in ${DEPS_DIR}")
  endif()
  file(WRITE ${DEPS_STAMP} ${DEPS_LOCK_HASH})
endif()

# Every installed version must equal its pin.
file(READ ${DEPS_SOURCE_DIR}/package.json DEPS_MANIFEST)
string(JSON DEPS_COUNT LENGTH "${DEPS_MANIFEST}" dependencies)
math(EXPR DEPS_LAST "${DEPS_COUNT} - 1")
foreach(index RANGE ${DEPS_LAST})
  string(JSON pkg MEMBER "${DEPS_MANIFEST}" dependencies ${index})
  string(JSON pinned GET "${DEPS_MANIFEST}" dependencies ${pkg})
  file(READ ${DEPS_MODULES}/${pkg}/package.json pkg_manifest)
  string(JSON installed GET "${pkg_manifest}" version)
  if(NOT installed STREQUAL pinned)
    file(REMOVE ${DEPS_STAMP})
    message(FATAL_ERROR "${pkg}: installed ${installed}, pinned ${pinned}")
  endif()
endforeach()

set(TS_RUNTIME_DIR ${DEPS_MODULES}/tree-sitter/vendor/tree-sitter/lib)

add_library(tree_sitter_runtime STATIC ${TS_RUNTIME_DIR}/src/lib.c)
target_include_directories(tree_sitter_runtime SYSTEM PUBLIC ${TS_RUNTIME_DIR}/include)
target_include_directories(tree_sitter_runtime PRIVATE ${TS_RUNTIME_DIR}/src)
target_compile_definitions(tree_sitter_runtime PRIVATE _DEFAULT_SOURCE)
target_compile_options(tree_sitter_runtime PRIVATE -O2 -w)

# Every grammar compiled here is linked through tree_sitter_grammars.
add_library(tree_sitter_grammars INTERFACE)
target_link_libraries(tree_sitter_grammars INTERFACE tree_sitter_runtime)

function(trelvane_grammar target dir)
  # A grammar without an external scanner has no scanner.c.
  set(sources ${dir}/src/parser.c)
  if(EXISTS ${dir}/src/scanner.c)
    list(APPEND sources ${dir}/src/scanner.c)
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PRIVATE ${dir}/src)
  # The grammars' own allocations go through the runtime's allocator functions, which the program sets.
  target_compile_definitions(${target} PRIVATE TREE_SITTER_REUSE_ALLOCATOR)
  target_compile_options(${target} PRIVATE -O2 -w)
  target_link_libraries(tree_sitter_grammars INTERFACE ${target})
endfunction()

trelvane_grammar(tree_sitter_javascript ${DEPS_MODULES}/tree-sitter-javascript)
trelvane_grammar(tree_sitter_python ${DEPS_MODULES}/tree-sitter-python)
trelvane_grammar(tree_sitter_rust ${DEPS_MODULES}/tree-sitter-rust)
trelvane_grammar(tree_sitter_typescript ${DEPS_MODULES}/tree-sitter-typescript/typescript)
trelvane_grammar(tree_sitter_tsx ${DEPS_MODULES}/tree-sitter-typescript/tsx)
