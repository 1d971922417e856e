/*
 * Runs short series of sensor readings through one rotation decision and compares what it returns
 * after each of them, which shows what the object remembers from round to round.
 */
#include "app/DecisioneRotazione.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velarco {
namespace {

constexpr std::optional<int> nessuna = std::nullopt;

// One round: a reading (or none for a failed one), or a pause when `pausa`.
struct Giro {
    std::optional<int> lettura{};
    bool enabled = true;
    bool pausa = false;
};

// One object serves the whole series, since its memory between rounds is what is tested; a pause
// adds an empty result so that results and rounds keep the same index.
std::vector<std::optional<int>> decisioni(const std::vector<Giro>& giri) {
    DecisioneRotazione decisione;
    std::vector<std::optional<int>> esiti;
    for (const Giro& giro : giri) {
        if (giro.pausa) {
            decisione.azzera();
            esiti.push_back(nessuna);
        } else {
            esiti.push_back(decisione.decidi(giro.lettura, giro.enabled));
        }
    }
    return esiti;
}

TEST(DecisioneRotazioneTest, ARotationNeedsTheSameReadingInTwoConsecutiveRounds) {
    // Results are degrees, (reading - 1) * 90: here 2 gives 90, and only at its second round in a
    // row.
    EXPECT_EQ(decisioni({{1}, {2}, {2}}), (std::vector<std::optional<int>>{nessuna, nessuna, 90}));
    EXPECT_EQ(decisioni({{2}, {3}, {2}, {3}}),
              (std::vector<std::optional<int>>{nessuna, nessuna, nessuna, nessuna}));
    // Once confirmed, every further equal reading gives the target again.
    EXPECT_EQ(decisioni({{4}, {4}, {4}}), (std::vector<std::optional<int>>{nessuna, 270, 270}));
    EXPECT_EQ(decisioni({{1}, {1}}), (std::vector<std::optional<int>>{nessuna, 0}));
}

TEST(DecisioneRotazioneTest, AFailedReadOrAPauseStartsTheCountAgain) {
    EXPECT_EQ(decisioni({{3}, {nessuna}, {3}, {3}}),
              (std::vector<std::optional<int>>{nessuna, nessuna, nessuna, 180}));
    EXPECT_EQ(decisioni({{3}, {.pausa = true}, {3}, {3}}),
              (std::vector<std::optional<int>>{nessuna, nessuna, nessuna, 180}));
}

TEST(DecisioneRotazioneTest, WithRotationOffNothingCountsUntilItIsBackOn) {
    // The two rounds with rotation off leave nothing behind, so the fourth round, not the third,
    // confirms.
    EXPECT_EQ(decisioni({{2, false}, {2, false}, {2}, {2}}),
              (std::vector<std::optional<int>>{nessuna, nessuna, nessuna, 90}));
}

}  // namespace
}  // namespace velarco
