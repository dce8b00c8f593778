// StrToInt against a plain model of which texts are integers: any input on which they disagree,
// in the value or in the error's message, stops the fuzzer with that input saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/robustness/integer_text.h"
#include "vcl/sysutils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto expected = robustness::IntegerValue(text);
  try {
    const long long value = vcl::StrToInt(text);
    if (!expected || *expected != value) {
      std::fprintf(stderr, "StrToInt read %lld where the model says %s\n", value,
                   expected ? std::to_string(*expected).c_str() : "not an integer");
      std::abort();
    }
  } catch (const vcl::EConvertError& error) {
    // what() is a C string: a text with a NUL in it is cut there, in the message as in the box.
    if (expected || std::strcmp(error.what(), robustness::ConversionMessage(text).c_str()) != 0) {
      std::fprintf(stderr, "StrToInt failed with \"%s\" where the model says %s\n", error.what(),
                   expected ? std::to_string(*expected).c_str() : "not an integer");
      std::abort();
    }
  }
  return 0;
}
