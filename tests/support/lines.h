// The lines of a text, for tests that read what the engine printed.
#pragma once
#include <cstdlib>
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

// The number after the label on every line that starts with it, in order:
// the engine's log lines of one kind.
inline std::vector<long long> Logged(const std::string& log, const std::string& label) {
  std::vector<long long> out;
  for (const std::string& line : Lines(log))
    if (line.compare(0, label.size(), label) == 0) out.push_back(std::atoll(line.c_str() + label.size()));
  return out;
}
