#pragma once

#include "base/Result.h"
#include "settings/PrizeRecord.h"

#include <cstddef>
#include <string>
#include <vector>

// What the settings sheet may ask of the running draw. Every change of the
// show's data (the participant list, the prize table, a prize's picture) is a
// request to the draw, which knows whether a turn is rolling or waiting to be
// saved: it makes the change through the turn journal, so a crash leaves the
// show before or after it, never between, or it refuses, changing nothing,
// with the reason for the operator (GBK).
class DrawRequests {
public:
    virtual ~DrawRequests() = default;

    // The participant list becomes these names (GBK, one participant each, no
    // line ends), and the draw draws from them from its next turn.
    virtual Result<> ImportList(const std::vector<std::string>& names) = 0;

    // The prize table becomes these records. `basedOn` is the prizeTableVersion()
    // the operator edited: a table that moved on since (a turn drawn behind the
    // sheet) is not overwritten.
    virtual Result<> ApplyPrizeTable(std::vector<PrizeRecord> records, long long basedOn) = 0;

    // The prize at this index of the table gets the picture (a file name
    // under prize/, GBK), if the table is still the one of `basedOn`.
    virtual Result<> AssignPrizePicture(std::size_t prize, const std::string& image,
                                        long long basedOn) = 0;

    // Moves on with every change of the prize table.
    virtual long long prizeTableVersion() const = 0;
};
