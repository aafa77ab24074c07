/*
 * Builds the frames and checks of the clock request family declared in clockprotocol.h. dstValue
 * picks one entry of the PC's daylight-saving table, and buildDstWrite places the 21 years of a
 * row into a frame with it. compareDstRow checks a device's reply against the same table, after
 * dstReadRow or dstWriteRow has mapped the reply code back to a row. checkedNetworkAddress checks
 * typed text before putNetworkAddress writes it into the network block, and networkAddressOf reads
 * the block back from the same positions.
 */
#include "pages/clocks/clockprotocol.h"

#include "shell/core/pagehelpers.h"

namespace vc {

namespace {
// The English lines follow the year without a blank ("- 2030Hour start ..."), as the
// devices' own tools print them.
const MessageText kDstLines[kDstRows + 1] = {
    {},
    {" Tag Sommerzeitstart unterschiedlich", "Day start of summertime different"},
    {" Monat Sommerzeitstart unterschiedlich", "Month start of summertime different"},
    {" Stunde Sommerzeitstart unterschiedlich", "Hour start of summertime different"},
    {" Minute Sommerzeitstart unterschiedlich", "Minute start of summertime different"},
    {" Tag Sommerzeitende unterschiedlich", "Day end of summertime different"},
    {" Monat Sommerzeitende unterschiedlich", "Month end of summertime different"},
    {" Stunde Sommerzeitende unterschiedlich", "Hour end of summertime different"},
    {" Minute Sommerzeitende unterschiedlich", "Minute end of summertime different"},
};
} // namespace

quint8 dstValue(const DstHalf &start, const DstHalf &end, int row, int year)
{
    // Rows outside 1..8 or years outside 1..21 give 0 instead of indexing past the table.
    if (row < 1 || row > kDstRows || year < 1 || year > kDstYears)
        return 0;
    // Rows 1..4 index the start half directly, and 5..8 map onto end rows 1..4: row 6 reads
    // end[2][year], the end month.
    return row <= 4 ? start[size_t(row)][size_t(year)] : end[size_t(row - 4)][size_t(year)];
}

void buildDstWrite(FrameBytes &d, const ClockProtocol &p, int row, const DstHalf &start, const DstHalf &end)
{
    // With the default dstWriteFirst of 6, row 3 goes out as code 8.
    d[1] = quint8(p.dstWriteFirst + row - 1);
    d[2] = p.dstWriteMarker;
    fillData(d, 3, 11, 0);
    // The years fill Data[12..32] in reverse: year 1 lands at Data[32] and year 21 at Data[12].
    for (int y = 1; y <= kDstYears; ++y)
        d[dstPos(y)] = dstValue(start, end, row, y);
}

void buildDstRead(FrameBytes &d, const ClockProtocol &p, int row)
{
    d[1] = quint8(p.dstReadFirst + row - 1);
    d[2] = p.dstReadMarker;
    fillData(d, 3, 32, 0);
}

int dstReadRow(const ClockProtocol &p, int replyCode)
{
    // This inverts the code of buildDstRead: with dstReadFirst 26, reply 29 gives row 4, and reply
    // 25 or 34 gives 0.
    const int row = replyCode - p.dstReadFirst + 1;
    return row >= 1 && row <= kDstRows ? row : 0;
}

int dstWriteRow(const ClockProtocol &p, int replyCode)
{
    const int row = replyCode - p.dstWriteFirst + 1;
    return row >= 1 && row <= kDstRows ? row : 0;
}

QStringList compareDstRow(const FrameBytes &d, int row, const DstHalf &start, const DstHalf &end, bool german)
{
    QStringList lines;
    if (row < 1 || row > kDstRows)
        return lines;
    for (int y = 1; y <= kDstYears; ++y) {
        // Year y prints as kDstFirstYear - 1 + y, so y = 7 reports 2030.
        if (d[dstPos(y)] != dstValue(start, end, row, y))
            lines << QStringLiteral("- ") + QString::number(kDstFirstYear - 1 + y)
                         + formatMessage(kDstLines[row], german);
    }
    return lines;
}

std::optional<NetworkAddress> checkedNetworkAddress(const QString &ip, const QString &port)
{
    // Besides what IP_to_array accepts, the text must split into exactly four dot-separated parts.
    const std::optional<QString> normal = IP_to_array(ip.trimmed());
    if (!normal || ip.trimmed().split(QLatin1Char('.')).size() != 4)
        return std::nullopt;
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    // toInt fails on empty or non-numeric text; 0 and values above 65535 are refused, so the
    // quint16 cast below never truncates.
    if (!ok || number < 1 || number > 65535)
        return std::nullopt;
    return NetworkAddress{*normal, quint16(number)};
}

void putNetworkAddress(FrameBytes &d, const ClockProtocol &p, const NetworkAddress &a)
{
    IpArray bytes{};
    IP_to_array(a.ip, &bytes);
    // Octet i goes to ipPos - i: with ipPos 32 the first octet is Data[32] and the last is
    // Data[29].
    for (int i = 0; i < 4; ++i)
        d[p.ipPos - i] = bytes[size_t(i)];
    // Port 8080 (0x1F90) puts 31 at Data[28] and 144 at Data[27].
    d[p.portPos] = quint8(a.port >> 8);
    d[p.portPos - 1] = quint8(a.port & 0xFF);
}

NetworkAddress networkAddressOf(const FrameBytes &d, const ClockProtocol &p)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number(d[p.ipPos - i]);
    // This uses the same positions as putNetworkAddress, so writing a block and reading it back
    // gives the same address.
    return {parts.join(QLatin1Char('.')), quint16(d[p.portPos] * 256 + d[p.portPos - 1])};
}

BoardVersionRule networkClockBoardVersion()
{
    BoardVersionRule r;
    r.oneDigit = BoardVersionRule::Shape::Unchanged;
    r.fixed = {{0, "1.1"}, {99, ""}};
    return r;
}

void useClockBusTest(PageServices &s, const char *everySecondGerman, const char *everySecondEnglish)
{
    s.busTest = true;
    // Releasing the mouse on the repeat box ends a running test.
    s.busTestRule.boxEndsTest = true;
    s.readHours = true;
    s.names.hoursCaption = QStringLiteral("LBetrieb");
    s.busTestTexts.group[0] = "Bus-Test ";
    s.busTestTexts.group[1] = "Bus checking ";
    s.busTestTexts.everySecond[0] = everySecondGerman;
    s.busTestTexts.everySecond[1] = everySecondEnglish;
    s.busTestTexts.hours[0] = "Betriebsstunden seit letzem Setup";
    s.busTestTexts.hours[1] = "Operating time since last setup";
}

FactoryNumber clockTypeIds()
{
    return deviceIdRange(150, 154);
}

} // namespace vc
