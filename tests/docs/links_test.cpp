#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kTree = MOKOPON_SOURCE_DIR;

// What a reader opens first, and the documents it leads to.
std::vector<fs::path> Documents() {
  std::vector<fs::path> documents{kTree / "README.md"};
  for (const auto& entry : fs::directory_iterator(kTree / "docs")) {
    if (entry.path().extension() == ".md") documents.push_back(entry.path());
  }
  return documents;
}

// A document's lines outside its code blocks, which show commands and output, not links.
std::vector<std::string> Prose(const fs::path& document) {
  std::ifstream in(document);
  std::vector<std::string> lines;
  bool inCode = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      inCode = !inCode;
    } else if (!inCode) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The anchor a heading gets where the documents are read: lower case, spaces as hyphens, and
// punctuation but hyphens and underscores dropped.
std::string Anchor(const std::string& heading) {
  std::string anchor;
  for (const unsigned char c : heading) {
    if (c >= 0x80 || std::isalnum(c) || c == '-' || c == '_') {
      anchor += static_cast<char>(std::tolower(c));
    } else if (c == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

std::set<std::string> Anchors(const fs::path& document) {
  static const std::regex heading(R"(^#{1,6} +(.*?) *$)");
  std::set<std::string> anchors;
  std::smatch match;
  for (const auto& line : Prose(document)) {
    if (std::regex_match(line, match, heading)) anchors.insert(Anchor(match[1]));
  }
  return anchors;
}

std::string Shown(const fs::path& document) {
  return fs::relative(document, kTree).string();
}

// Every relative link and picture opens a file of the tree, at a heading it has.
TEST(Documents, EveryLinkResolves) {
  static const std::regex link(R"(\]\(([^()\s]+)\))");
  for (const auto& document : Documents()) {
    for (const auto& line : Prose(document)) {
      for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it) {
        const std::string target = (*it)[1];
        if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
        const auto hash = target.find('#');
        const fs::path file =
            hash == 0 ? document : document.parent_path() / target.substr(0, hash);
        if (!fs::exists(file)) {
          ADD_FAILURE() << Shown(document) << " links to " << target << ", which is not there";
        } else if (hash != std::string::npos && !Anchors(file).count(target.substr(hash + 1))) {
          ADD_FAILURE() << Shown(document) << " links to " << target << ": " << Shown(file)
                        << " has no such heading";
        }
      }
    }
  }
}

// Every path of the tree a document names in backquotes is there: a file moved or renamed takes
// its documents with it. Paths in the build folder, and those with a placeholder or a pattern
// in them, are not the tree's.
TEST(Documents, EveryFileNamedIsThere) {
  static const std::regex quoted("`([^`]+)`");
  static const std::regex placeholder(R"([<>*…{}$|=\\])");
  for (const auto& document : Documents()) {
    for (const auto& line : Prose(document)) {
      for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
        std::istringstream words((*it)[1].str());
        for (std::string word; words >> word;) {
          const auto slash = word.find('/');
          if (slash == std::string::npos || slash == 0) continue;
          const std::string top = word.substr(0, slash);
          if (top.rfind("build", 0) == 0 || top[0] == '.' || !fs::is_directory(kTree / top) ||
              std::regex_search(word, placeholder)) {
            continue;
          }
          EXPECT_TRUE(fs::exists(kTree / word))
              << Shown(document) << " names " << word << ", which is not in the tree";
        }
      }
    }
  }
}

}  // namespace
