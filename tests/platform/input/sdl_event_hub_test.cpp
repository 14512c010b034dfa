/*
 * Checks the hub's dispatch rules with listeners that change the list from inside a call.
 */
#include "platform/input/sdl_event_hub.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace fh {
namespace {

TEST(SdlEventHub, ListenersHearEventsInOrderAndMayRemoveThemselves) {
    std::string heard;
    // Declared ahead of the lambdas, which reach them by reference: an id is known only once
    // AddListener has returned.
    SdlEventHub::ListenerId second = 0, third = 0;
    const auto first = SdlEventHub::AddListener([&](const SDL_Event&) {
        heard += "a";
        // Added mid-dispatch: first hears the next event.
        if (heard == "a") third = SdlEventHub::AddListener([&](const SDL_Event&) { heard += "c"; });
    });
    second = SdlEventHub::AddListener([&](const SDL_Event&) {
        heard += "b";
        SdlEventHub::RemoveListener(second);
    });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    SdlEventHub::Dispatch(e);
    // The first pass hears a, which adds c, then b, which removes itself; the second hears a and
    // c. That gives "abac" and leaves two listeners.
    SdlEventHub::Dispatch(e);
    EXPECT_EQ(heard, "abac");
    EXPECT_EQ(SdlEventHub::listenerCount(), 2u);
    SdlEventHub::RemoveListener(first);
    SdlEventHub::RemoveListener(first);  // twice is harmless
    SdlEventHub::RemoveListener(12345);
    EXPECT_EQ(SdlEventHub::listenerCount(), 1u);
    SdlEventHub::RemoveListener(third);
    EXPECT_EQ(SdlEventHub::listenerCount(), 0u);
    EXPECT_EQ(SdlEventHub::AddListener(nullptr), 0) << "an empty listener is refused";
}

}  // namespace
}  // namespace fh
