#pragma once

#include <string>

namespace rt {

// Why a sound file's bytes cannot be played whole, or "" when they can. A RIFF WAVE file must
// hold every chunk its headers announce (a file cut short fails); other formats pass as they are.
std::string soundDataProblem(const std::string& bytes);

}  // namespace rt
