#pragma once
// Logical fonts to installed files through fontconfig: face name, charset
// (its language), pitch and family (its generic family), weight and italic.
// Call with TextLock held.

#include <optional>
#include <string>
#include <vector>

#include "platform/text/FaceInstance.h"
#include "platform/text/LogFont.h"

namespace kiv::platform::text {

// The face name up to its terminator (at most LF_FACESIZE units), as UTF-8.
std::string FaceNameUtf8(const LOGFONTW& lf);

// The generic fontconfig family that pitch and family ask for.
const char* GenericFamily(BYTE nPitchAndFamily);

// The language a charset stands for; "en" for the Western ones.
const char* CharsetLanguage(BYTE nCharSet);

// Starts reading the font configuration on a thread of its own unless it is
// read or being read; the first match then waits only for what is left.
// Needs no lock.
void ReadConfigurationAhead();

// Whether the font configuration is read. Needs no lock.
bool IsConfigurationRead();

// The best installed face; nullopt when fontconfig knows no scalable font.
std::optional<FaceRequest> MatchFace(const LOGFONTW& lf);

// Faces in order of preference for characters the best face lacks.
std::vector<FaceRequest> FallbackFaces(const LOGFONTW& lf);

}  // namespace kiv::platform::text
