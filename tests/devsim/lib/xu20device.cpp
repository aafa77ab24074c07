/*
 * Passes only 63/245, 63/244, 63/227, 63/0 and every command 17 to SimDevice::handle(); any other
 * request is counted in unanswered and gets no reply.
 */
#include "xu20device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<XU20Device> xu20Registration;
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
