#include "xu20device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar xu20Registration(XU20Device::kFamilyCode, [](int busAddress) {
    return std::make_unique<XU20Device>(busAddress);
});
} // namespace

std::optional<Reply> XU20Device::handle(const Request &request)
{
    const int command = request.command();
    const int sub = request.data[2];
    if ((command == 63 && (sub == 245 || sub == 244 || sub == 227 || sub == 0)) || command == 17)
        return SimDevice::handle(request);
    ++unanswered;
    return std::nullopt;
}

} // namespace vc::devsim
