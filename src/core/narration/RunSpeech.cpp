/*
 * Builds the Russian phrases spoken for a run: a report joins height, speed and direction words,
 * while an event phrase takes its height from the later tick's sample and its distance from the
 * step.
 */
#include "core/narration/RunSpeech.h"

#include <cmath>

#include "core/text/SpokenText.h"

namespace kinemor {

std::string RunDirection(const RunSample& s) {
    // Tested first, because a NaN fails both comparisons below and would be spoken as level motion
    // or rest.
    if (!std::isfinite(s.Rise)) return "направление неизвестно";
    if (s.Rise > 0) return "поднимается";
    if (s.Rise < 0) return "падает";
    return s.Speed == 0 ? "покоится" : "движется горизонтально";
}

std::string RunReport(const RunSample& s) {
    return "высота " + SpokenQuantity(s.Height, Metres, Gender::Feminine) + ", скорость " +
           SpokenQuantity(s.Speed, MetresPerSecond, Gender::Feminine) + ", " + RunDirection(s);
}

std::string RunEventText(RunEvent e, const RunSample& now, const RunStep& step,
                         const std::string& closestName) {
    switch (e) {
    case RunEvent::Top:
        return "верхняя точка, высота " + SpokenQuantity(now.Height, Metres, Gender::Feminine);
    case RunEvent::Lowest:
        return "нижняя точка, высота " + SpokenQuantity(now.Height, Metres, Gender::Feminine);
    case RunEvent::FloorDown:
        return "пересекает пол, вниз";
    case RunEvent::FloorUp:
        return "пересекает пол, вверх";
    case RunEvent::Closest:
        return "ближе всего к телу " + closestName + ", " +
               SpokenQuantity(step.ClosestDistance, Metres);
    }
    // Reached only for a value that no case handles; the phrase is then empty.
    return {};
}

} // namespace kinemor
