// Prints the windows' design as JSON, for the page's look test, which runs in Node.
#include <cstdio>
#include <string>

#include "tests/support/design.h"

namespace {

// Wraps the text in quotes for use as a JSON string, so callers add none of their own. Text a"b
// comes out as "a\"b", and empty text as a bare pair of quotes. The pointer must not be null,
// since the loop reads through it at once.
std::string Quoted(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c != '\0'; ++c) {
    // The backslash goes in ahead of the character it escapes; other bytes, including those of
    // multi-byte characters, are copied unchanged.
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + "\"";
}

// Returns bare words that need no escaping; the format string in main puts the quotes around them.
const char* KindName(design::Kind kind) {
  switch (kind) {
    case design::Kind::Label:
      return "label";
    case design::Kind::Button:
      return "button";
    case design::Kind::Edit:
      return "edit";
    case design::Kind::Picture:
      return "picture";
  }
  // Reached only by a value outside the cases above.
  return "";
}

// Writes one complete object with no comma or newline after it, so the caller decides what
// follows.
void PrintColour(const design::Colour& c) {
  std::printf(R"({"name": %s, "rgb": [%d, %d, %d], "system": %s})", Quoted(c.name).c_str(), c.red,
              c.green, c.blue, c.system ? "true" : "false");
}

}  // namespace

int main() {
  std::printf("{\"windows\": [\n");
  // JSON allows no comma after the last element, so each window prints the separator before
  // itself: empty for the first, a comma and newline from then on.
  const char* windowSeparator = "";
  for (const design::Window& w : design::kWindows) {
    std::printf(
        "%s{\"form\": %s, \"caption\": %s, \"left\": %d, \"top\": %d, \"width\": %d, "
        "\"height\": %d, \"focusedOnShow\": %s, \"controls\": [\n",
        windowSeparator, Quoted(w.form).c_str(), Quoted(w.caption).c_str(), w.left, w.top, w.width,
        w.height, Quoted(w.focusedOnShow).c_str());
    // Starts empty again for each window, so its first control has no comma before it.
    const char* separator = "";
    for (const design::Control& c : w.controls) {
      std::printf(
          "%s  {\"name\": %s, \"kind\": \"%s\", \"left\": %d, \"top\": %d, \"width\": %d, "
          "\"height\": %d, \"text\": %s, \"colour\": ",
          separator, Quoted(c.name).c_str(), KindName(c.kind), c.left, c.top, c.width, c.height,
          Quoted(c.text).c_str());
      PrintColour(c.colour);
      // Continues the control's object after the colour. A null font face is printed as an empty
      // string, because Quoted can't take null.
      std::printf(
          ", \"font\": {\"face\": %s, \"height\": %d, \"bold\": %s, \"italic\": %s}, "
          "\"tabOrder\": %d, \"bitmapWidth\": %d, \"bitmapHeight\": %d}",
          Quoted(c.font.face ? c.font.face : "").c_str(), c.font.height,
          c.font.bold ? "true" : "false", c.font.italic ? "true" : "false", c.tabOrder,
          c.bitmapWidth, c.bitmapHeight);
      separator = ",\n";
    }
    std::printf("]}");
    windowSeparator = ",\n";
  }
  std::printf("],\n\"background\": ");
  PrintColour(design::kButtonFace);
  // The message format is passed as an argument, so printf copies its percent signs instead of
  // acting on them.
  std::printf(",\n\"errorBox\": {\"caption\": %s, \"messageFormat\": %s, \"button\": %s},\n",
              Quoted(design::kErrorBox.caption).c_str(),
              Quoted(design::kErrorBox.messageFormat).c_str(),
              Quoted(design::kErrorBox.button).c_str());
  std::printf("\"standIns\": [\n");
  const char* separator = "";
  for (const design::StandIn& s : design::kStandIns) {
    std::printf("%s  {\"designed\": %s, \"qt\": %s, \"win32\": %s, \"web\": %s, \"inkLower\": %g}",
                separator, Quoted(s.designed).c_str(), Quoted(s.qt).c_str(),
                Quoted(s.win32).c_str(), Quoted(s.web).c_str(), s.inkLower);
    separator = ",\n";
  }
  const design::Tolerances& t = design::kTolerances;
  std::printf(
      "],\n\"tolerances\": {\"inkReach\": %d, \"colour\": %d, \"referenceChannel\": %d, "
      "\"referenceShare\": %g}}\n",
      t.inkReach, t.colour, t.referenceChannel, t.referenceShare);
  return 0;
}
