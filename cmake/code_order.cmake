# The functions that a run reaches are linked together, ahead of the rest of the code and in the order of
# tools/code_order/reached.txt, so that the few pages that they take are all that a run maps of it: the kernel maps the
# 64 kB around each page of code as it first runs, and reached functions spread over the whole text took nearly every
# 64 kB of it. tools/code_order/order_code writes the list from the memory benchmarks' runs; a function that is gone
# matches nothing, and one that is new is linked after the list's, as any other. The order goes to the system's linker
# as a script that adds a section of output before the code's own, for the programs that are optimised as they are
# linked, where each function is a section of its own; other linkers and builds lay the code out as before.
set(LODEWORKS_CODE_ORDER_SCRIPT "")
if(LODEWORKS_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT LODEWORKS_SANITIZE
   AND "-fuse-ld=bfd" IN_LIST LODEWORKS_PROGRAM_LINK_OPTIONS)
  set(LODEWORKS_CODE_ORDER_SCRIPT ${CMAKE_BINARY_DIR}/code_order.ld)
  list(APPEND LODEWORKS_PROGRAM_LINK_OPTIONS -ffunction-sections -Wl,-T,${LODEWORKS_CODE_ORDER_SCRIPT})
endif()

# Once every module and program is declared: the script is written from the names that the game's modules define,
# after they are built and before any program is linked.
function(lodeworks_add_code_order)
  if(NOT LODEWORKS_CODE_ORDER_SCRIPT)
    return()
  endif()
  get_property(modules GLOBAL PROPERTY LODEWORKS_LINKED_MODULES)
  get_property(programs GLOBAL PROPERTY LODEWORKS_PROGRAMS)
  set(archives)
  foreach(module IN LISTS modules)
    list(APPEND archives $<TARGET_FILE:${module}>)
  endforeach()
  set(tool ${PROJECT_SOURCE_DIR}/tools/code_order)
  add_custom_command(
    OUTPUT ${LODEWORKS_CODE_ORDER_SCRIPT}
    COMMAND Python3::Interpreter -B ${tool}/link_order ${tool}/reached.txt ${LODEWORKS_CODE_ORDER_SCRIPT} ${archives}
    DEPENDS ${tool}/link_order ${tool}/code_names.py ${tool}/reached.txt ${modules}
    COMMENT "Ordering the programs' code"
    VERBATIM)
  add_custom_target(code_order DEPENDS ${LODEWORKS_CODE_ORDER_SCRIPT})
  foreach(program IN LISTS programs)
    add_dependencies(${program} code_order)
  endforeach()
endfunction()
