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

// Reads the font configuration unless it is read; a caller on another
// thread meanwhile waits for it. Needs no lock.
void ReadConfiguration();

// Whether the font configuration is read. Needs no lock.
bool IsConfigurationRead();

// The best installed face; nullopt when fontconfig knows no scalable font.
std::optional<FaceRequest> MatchFace(const LOGFONTW& lf);

// Faces in order of preference for characters the best face lacks.
std::vector<FaceRequest> FallbackFaces(const LOGFONTW& lf);

}  // namespace kiv::platform::text
