#pragma once

#include "data/LD_Map.h"

#include <map>
#include <utility>

/** Autotile links from a table: kind to the kind it joins; -1 for kinds not in it. */
class FixedAutotileLinks : public TAutotileLinkSource {
public:
    explicit FixedAutotileLinks(std::map<Integer, Integer> links) : links_(std::move(links)) {}
    Integer GetAutotileLink(Integer Kind) const override {
        const auto found = links_.find(Kind);
        return found == links_.end() ? -1 : found->second;
    }

private:
    std::map<Integer, Integer> links_;
};
