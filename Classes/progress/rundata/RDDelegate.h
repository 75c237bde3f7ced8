// quill::RDDelegate: the base of every run-data record. A record fills itself from the table
// store in init(); the run-data manager owns it for the life of the process.
#pragma once

namespace quill {

class RDDelegate {
public:
    virtual ~RDDelegate() = default;
    virtual void init() = 0;
};

} // namespace quill
