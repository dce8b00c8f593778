// What only the tests ask of the program, kept apart from the game and its face.
#include <emscripten/emscripten.h>
#include <malloc.h>

#include <cstddef>

// The bytes the program holds allocated, which the page's soak reads after every game: the
// WebAssembly memory only ever grows, and by whole pages.
extern "C" EMSCRIPTEN_KEEPALIVE std::size_t test_only_heap_in_use() {
  return mallinfo().uordblks;
}
