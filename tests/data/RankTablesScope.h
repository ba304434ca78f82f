#pragma once

#include "data/LD_Attrib.h"
#include "data/LD_Status.h"

#include <memory>

/**
 * The state and attribute tables whose sizes bound the rank arrays saved with heroes, classes
 * and enemies, set into their globals while the scope lives.
 */
class RankTablesScope {
public:
    explicit RankTablesScope(Integer States = 10, Integer Attributes = 10) {
        states_.ResetCount(States);
        attributes_.ResetCount(Attributes);
        VekStatus = &states_;
        VekAttrib = &attributes_;
    }
    ~RankTablesScope() {
        VekStatus = nullptr;
        VekAttrib = nullptr;
    }
    RankTablesScope(const RankTablesScope&) = delete;
    RankTablesScope& operator=(const RankTablesScope&) = delete;

private:
    TVekStatus states_;
    TVekAttrib attributes_;
};
