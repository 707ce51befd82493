#pragma once

#include <string>
#include <vector>

#include "common/date.h"

namespace qvbc::host {

struct Attachment {
    std::string path;  // only its last part is sent
    std::string bytes;
};

// A standard message file that a mail program opens as a draft, for the user to address and send.
std::string mailMessage(const std::string& subject, Moment written, const std::vector<Attachment>& attachments);

}  // namespace qvbc::host
