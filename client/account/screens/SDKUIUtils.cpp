#include "client/account/screens/SDKUIUtils.h"

#include "engine/base/Text.h"

#ifndef PCRE2_CODE_UNIT_WIDTH
#define PCRE2_CODE_UNIT_WIDTH 8
#endif
#include <pcre2.h>

namespace tarsk {

bool SDKUIUtils::IsIDNumberValidate(std::string_view idnumber) {
    if (idnumber.size() != 18) return false;
    for (std::size_t i = 0; i < 17; ++i) {
        if (idnumber[i] < '0' || idnumber[i] > '9') return false;
    }
    const char last = idnumber[17];
    if (!(last >= '0' && last <= '9') && last != 'x' && last != 'X') return false;
    int sum = 0;
    for (std::size_t i = 0; i < 17; ++i) sum = ((idnumber[i] - '0' + sum) * 2) % 11;
    const int check = last == 'x' || last == 'X' ? 10 : last - '0';
    return check == IDChecksumMap[static_cast<std::size_t>(sum)];
}

std::int64_t SDKUIUtils::ToUnixTimestamp(std::int64_t ticks) {
    constexpr std::int64_t kEpochTicks = 621355968000000000;
    return (ticks - kEpochTicks) / 10000000;
}

bool SDKUIUtils::Matches(std::string_view pattern, std::string_view text) {
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                         PCRE2_UTF | PCRE2_UCP, &code, &offset, nullptr);
    if (!compiled) throw Error("the pattern {} is invalid at {}", pattern, offset);
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(compiled, nullptr);
    const std::string valid = engine::ValidUtf8(text);
    const int found =
        pcre2_match(compiled, reinterpret_cast<PCRE2_SPTR>(valid.data()), valid.size(), 0, 0, match, nullptr);
    pcre2_match_data_free(match);
    pcre2_code_free(compiled);
    return found > 0;
}

std::size_t SDKUIUtils::TextUnits(std::string_view text) {
    std::size_t units = 0;
    for (const char32_t c : engine::DecodeUtf8(engine::ValidUtf8(text))) units += c >= 0x10000 ? 2 : 1;
    return units;
}

namespace {

engine::Routine WaitOnce(Wait condition, Callback callback) {
    co_await condition;
    callback();
}

} // namespace

engine::RoutineId SDKUIUtils::WaitFor(Component& root, Wait condition, Callback callback) {
    return root.StartRoutine(WaitOnce(condition, std::move(callback)));
}

} // namespace tarsk
