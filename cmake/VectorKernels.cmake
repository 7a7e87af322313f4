# Whether kinemor_core carries the vector sub-step kernels: on x86-64 the two-lane pass (SSE2),
# AVX2, AVX-512F and the exact division on their multiply-add units; on arm64 the two-lane pass
# (NEON). AUTO builds them for those two processors and leaves them out on any other; OFF leaves
# them out there too, so that the build every other processor gets (the reference kernel alone)
# can be built and tested here; ON insists on them. Included once kinemor_core exists: the switch is a definition every user of the
# core sees (core/motion/KernelArch.h).
set(KINEMOR_VECTOR_KERNELS AUTO CACHE STRING
    "The vector sub-step kernels: AUTO (built for x86-64 and arm64 only), ON or OFF")
set_property(CACHE KINEMOR_VECTOR_KERNELS PROPERTY STRINGS AUTO ON OFF)

string(TOUPPER "${KINEMOR_VECTOR_KERNELS}" kinemor_vector_kernels)
if(NOT kinemor_vector_kernels MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "KINEMOR_VECTOR_KERNELS is '${KINEMOR_VECTOR_KERNELS}'; it takes AUTO "
                      "(the vector kernels on x86-64 and arm64, none elsewhere), ON or OFF.")
endif()

# The target's processor, not the build machine's: a toolchain file sets it when cross-building.
# A 32-bit x86 target has neither the registers nor the instructions the kernels are written in.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|x64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(kinemor_vector_target "x86-64")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(kinemor_vector_target "arm64")
else()
  set(kinemor_vector_target "")
endif()

if(kinemor_vector_kernels STREQUAL "ON" AND NOT kinemor_vector_target)
  message(FATAL_ERROR "KINEMOR_VECTOR_KERNELS is ON, but the vector kernels are written for "
                      "x86-64 and arm64, and the target processor is "
                      "'${CMAKE_SYSTEM_PROCESSOR}'. Use AUTO or OFF: the reference kernel gives "
                      "the same motion bit for bit on every processor.")
endif()

if(kinemor_vector_kernels STREQUAL "OFF" OR NOT kinemor_vector_target)
  target_compile_definitions(kinemor_core PUBLIC KINEMOR_NO_VECTOR_KERNELS)
  message(STATUS "Sub-step kernels: the reference alone")
else()
  message(STATUS "Sub-step kernels: the reference and the ${kinemor_vector_target} vector kernels")
endif()

# The refusals, each checked by configuring the core alone in a folder of its own: an unknown
# value, and ON for a target that is neither x86-64 nor arm64 (named here without a cross
# compiler: the refusal comes before anything is compiled for it).
function(kinemor_refusal_test name pattern)
  set(folder ${CMAKE_BINARY_DIR}/refusals/${name})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${folder} -DKINEMOR_UI=OFF
                   -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON ${ARGN})
  set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}")
endfunction()
kinemor_refusal_test(vector_kernels_unknown_value
  "KINEMOR_VECTOR_KERNELS is 'SIMD'; it takes AUTO .* ON or OFF" -DKINEMOR_VECTOR_KERNELS=SIMD)
kinemor_refusal_test(vector_kernels_on_for_riscv64
  "KINEMOR_VECTOR_KERNELS is ON, but the vector kernels are written for[ \n]+x86-64[ \n]+and arm64"
  -DKINEMOR_VECTOR_KERNELS=ON -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=riscv64)
