#pragma once

#include "catalogue/Catalogue.h"
#include "platform/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zelk::fuzz {

// Every reader takes its input from a file, so each input is written to one first, in a
// folder of this process that is removed when it ends.
std::string folder();
std::string writeInput(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string writeInput(const std::string& name, const std::string& bytes);
std::string fileBytes(const std::string& path);

// A fresh output file at path, replacing what an earlier input left there.
OutputFile freshOutput(FileSystem& files, const std::string& path);

// Stops the run with what failed, so that the fuzzer keeps the input as a finding.
void require(bool holds, const char* property);

// The number of cells of the game table file at path, walked to its end; none where the file
// ends early.
std::optional<long> cellCount(const std::string& path);

// A catalogue with one ticked scenery of two tracks, and one enabled car, to rewrite with.
Catalogue sampleCatalogue(const std::string& gameRoot);

} // namespace zelk::fuzz
