#pragma once

#include "client/core/Engine.h"
#include "engine/base/Settings.h"

#include <array>

namespace tarsk {

/// The file of an enciphered bundle, which the content build writes and `BundleManager` reads: the engine's bundle
/// enciphered, then the file name masked byte by byte, its length in one byte, and an 8-byte marker.
///
/// Two families of bundle paths are enciphered, each under a key text of its own from the settings; a file of either
/// family without the marker is an ordinary bundle.
class EncipheredBundle {
public:
    static constexpr std::array<std::uint8_t, 8> kMarker = {0xFE, 0x35, 0x23, 0x75, 0x30, 0x4A, 0x74, 0x5E};

    enum class Family { None, Card, Script };

    /// The texts that the client and the content build share, from the settings "keys.card",
    /// "keys.script" and "keys.nameMask". A missing key text is empty.
    struct Keys {
        std::string card;
        std::string script;
        std::uint8_t nameMask = 0;

        /// Throws `Error` for a key text that is not 32 lower-case letters and digits, or a mask outside 0 to 255.
        static Keys FromSettings(const engine::Settings& settings);
        const std::string& Of(Family family) const { return family == Family::Script ? script : card; }
    };

    /// Of a lower-case bundle path: scripts start with "lua/", cards hold "/card_h/"; a script that is also a card is
    /// a script.
    static Family FamilyOf(std::string_view bundlePath);

    static bool HasMarker(ByteView file);

    struct Parts {
        /// Enciphered; its length need not be a multiple of 8.
        ByteView payload;
        /// Unmasked, as it was written.
        std::string name;
    };
    /// None when the file is too short for the trailer that its length byte announces. The payload lies in `file`.
    static std::optional<Parts> Split(ByteView file, std::uint8_t nameMask);
    /// Throws `Error` for a name longer than 255 bytes.
    static Bytes Join(ByteView payload, std::string_view name, std::uint8_t nameMask);
};

} // namespace tarsk
