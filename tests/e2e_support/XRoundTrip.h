#pragma once
// Seeing that something did NOT happen without waiting for a margin: a round
// trip to the X server brings every event it sent the program before its
// answer, and dispatching them, and what they post, leaves nothing of them
// to come. Once an xdotool call has returned, the server has made its
// events, so what follows the round trip has seen all that the call caused.

#include "platform/Base.h"

namespace kiv::test::e2e {

// The round trip on the connection of hwndShown's SDL window (a shown
// top-level window), then everything the loop has dispatched; false when
// the window is on no X connection.
bool DispatchAllTheServerSent(HWND hwndShown);

}  // namespace kiv::test::e2e
