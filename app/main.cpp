#include <cstdio>
#include <iostream>
#include <string>

#include "app/command_line.h"

int main(int, char**) {
  for (const std::string& line : mv::UsageLines()) std::cout << line << '\n';
  return 0;
}
