#pragma once
#include <any>
#include <utility>

namespace upright {

// Caller data handed back with a loaded resource: CustomParam is fixed at construction, ExtraParam is
// the caller's to use.
class ResLoadParam {
public:
    ResLoadParam() = default;
    explicit ResLoadParam(std::any customParam) : m_CustomParam(std::move(customParam)) {}

    const std::any& CustomParam() const { return m_CustomParam; }
    std::any ExtraParam;

private:
    std::any m_CustomParam;
};

} // namespace upright
