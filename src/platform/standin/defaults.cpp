#include "platform/standin/DefaultsTool.h"
#include "platform/standin/ToolFiles.h"

#include <iostream>

int main(int argc, char *argv[])
{
    std::ios::sync_with_stdio(false);
    DefaultsTool tool(ToolFiles::homeFolder() + "/Library/Preferences", std::cout, std::cerr);
    return tool.run(std::vector<std::string>(argv + 1, argv + argc));
}
