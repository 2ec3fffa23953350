// The lines of a text, for tests that read what the engine printed.
#pragma once
#include <sstream>
#include <string>
#include <vector>

// The lines without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}
