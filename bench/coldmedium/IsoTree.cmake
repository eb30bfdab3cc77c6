# The reader of ISO 9660 images on its own: the slow drive serves images with it, and the
# fuzz build, which has no benches, feeds it any bytes.
include_guard(GLOBAL)
add_library(discmenu_bench_iso_tree STATIC ${CMAKE_CURRENT_LIST_DIR}/IsoTree.cpp)
target_link_libraries(discmenu_bench_iso_tree PUBLIC discmenu_system)
discmenu_include_folder(discmenu_bench_iso_tree PUBLIC bench)
