// Test support of the tracker: a scratch directory per test, made the current directory while
// the test runs; files put and got whole; and the real sets and sites the scenarios run on.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/scratch_directory.hpp"

namespace orbwatch::testing {

class ScratchDirectory : public platform::testing::ScratchDirectory {
 public:
  ScratchDirectory() : platform::testing::ScratchDirectory("orbwatch", Enter::kYes) {}
};

inline void PutFile(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string GetFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Real sets (public element data, 2026 November): the ISS, a geostationary satellite whose
// inclination runs through zero, and a decaying one whose model stops within days. Names as
// the published 3-line lists write them, padded to 24 characters.
constexpr const char* kIssName = "ISS (ZARYA)             ";
constexpr const char* kIss1 =
    "1 25544U 98067A   26329.13827942  .00005490  00000+0  10559-3 0  9998";
constexpr const char* kIss2 =
    "2 25544  51.6318 223.5847 0007441  62.8824 297.2922 15.49581740596707";
constexpr const char* kGeoName = "ES'HAIL 2               ";
constexpr const char* kGeo1 =
    "1 43700U 18090A   26329.41103604  .00000160  00000+0  00000+0 0  9998";
constexpr const char* kGeo2 =
    "2 43700   0.0164 279.5023 0001964   3.0940 315.5310  1.00269280 29299";
constexpr const char* kDecayName = "MESAT1                  ";
constexpr const char* kDecay1 =
    "1 60209U 24125G   26329.40983440  .01138533  89537-3  91025-3 0  9994";
constexpr const char* kDecay2 =
    "2 60209  97.1807 193.6063 0001228  39.3685 320.7690 16.14689415134972";

// Sites as an observer file holds them, CR LF.
constexpr const char* kLondon = "London                   51.5074 -0.1278 11\r\n";
constexpr const char* kDoha = "Doha                     25.2854 51.5310 10\r\n";

// A set as a 3-line file holds it, CR LF.
inline std::string Set(const char* name, const char* line1, const char* line2) {
  return std::string(name) + "\r\n" + line1 + "\r\n" + line2 + "\r\n";
}

}  // namespace orbwatch::testing
