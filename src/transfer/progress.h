// The progress bar of a window that generates a file.
#pragma once

#include "common/platform/session.h"

namespace qvbc {

// Moves glo.TREG through `steps` steps.
class Progress {
public:
    enum class AtEnd { Empties, Stays };

    Progress(Session& session, long steps, AtEnd atEnd = AtEnd::Empties);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void step();

private:
    Session& session_;
    long steps_;
    AtEnd atEnd_;
    long done_ = 0;
};

}  // namespace qvbc
