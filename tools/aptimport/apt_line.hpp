// The layout of one APT line as the NOAA polar orbiters send it: 2080 words at 4160 words a
// second, two lines a second. Each half carries one channel:
//
//   channel A:  sync A 39 | space A 47 | image A 909 | telemetry A 45   (words 0-1039)
//   channel B:  sync B 39 | space B 47 | image B 909 | telemetry B 45   (words 1040-2079)
//
// Sync A is seven cycles of a 1040 Hz square wave (two words high, two low), sync B seven pulses
// at 832 a second (three high, two low); the space carries the minute markers; the telemetry
// strip holds the 16 wedges of a 128-line frame, eight lines each.
//
// Decoders write such lines as rows of a picture, either word for word (2080 pixels a row) or at
// half resolution (1040 pixels a row, each pixel covering two words).
#pragma once

namespace aptimport {

constexpr int kLineWords = 2080;
constexpr int kHalfLineWords = 1040;
constexpr int kChannelWords = 1040;  // one channel's half of the line
constexpr int kSyncWords = 39;
constexpr int kSpaceWords = 47;
constexpr int kImageWords = 909;
constexpr int kTelemetryWords = 45;

enum class Channel { kA, kB };

// First word of each part of a channel's half, counted from the start of the line.
constexpr int ChannelStart(Channel c) { return c == Channel::kA ? 0 : kChannelWords; }
constexpr int SyncStart(Channel c) { return ChannelStart(c); }
constexpr int ImageStart(Channel c) { return ChannelStart(c) + kSyncWords + kSpaceWords; }
constexpr int TelemetryStart(Channel c) { return ImageStart(c) + kImageWords; }

static_assert(kSyncWords + kSpaceWords + kImageWords + kTelemetryWords == kChannelWords);
static_assert(2 * kChannelWords == kLineWords && 2 * kHalfLineWords == kLineWords);
static_assert(ImageStart(Channel::kB) == 1126 && TelemetryStart(Channel::kB) == 2035);

// Sync A: four words low, seven cycles of two words high and two low, seven words low. The
// pattern's value at word k (0-38) of the sync: true for high.
constexpr bool SyncAHigh(int k) { return k >= 4 && k < 32 && (k - 4) % 4 < 2; }

}  // namespace aptimport
