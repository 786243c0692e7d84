#pragma once

#include "core/ParameterTable.h"

#include <array>
#include <string>

namespace korvane
{

constexpr int numPrograms = 11;

struct FactoryProgram
{
    std::string name;
    std::array<float, numParameters> values;
};

/** The eleven programs the plug-in ships with, built from the factory table. */
const std::array<FactoryProgram, numPrograms>& factoryPrograms();

/** Index of the factory program with this name, or -1. */
int findFactoryProgram (const std::string& name);

} // namespace korvane
