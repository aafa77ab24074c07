#pragma once
// What the standalone simulator offers: the families it simulates with the place each
// takes in the default set (its family's default bus address, on the first of the
// simulator's loopback addresses where no other family's device holds it), the parsing of
// a --device request and the name a simulated device is shown by.

#include <QList>
#include <QString>
#include <optional>

namespace vc::devsim {

class SimDevice;

struct SimulatedFamily {
    QString model;    // "KV16"
    QString caption;  // "KV16 Relay Driver"
    int typeCode = 0; // the device type code a --device request names
    int address = 0;  // the program's default bus address of the family
    // The loopback address it answers at in the default set: 0 is the simulator's own,
    // 1 the next one (the QVx and the JG1 both answer at bus address 31).
    int host = 0;
};

// Every family the simulator has a device class for, in the program's family order.
QList<SimulatedFamily> simulatedFamilies();

struct DeviceRequest {
    int typeCode = 0;
    int address = 0;
};
// "CODE:ADDRESS" (address 1..252) of a family the simulator can simulate; else nullopt
// and *error says why.
std::optional<DeviceRequest> parseDeviceRequest(const QString &text, QString *error);

// "JG1@31": the family's model (or its type code if it has none) and the bus address.
QString deviceLabel(const SimDevice &device);

} // namespace vc::devsim
