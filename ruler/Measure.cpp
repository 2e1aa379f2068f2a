/*
 * Turns a measured value into the readout's text and into desktop pixels. The text is worked out
 * on decimal digit strings: exactDecimal expands the binary value in full through BigDecimal,
 * roundToSignificant cuts that to 18 digits, and formatMeasure then rounds to two decimals, so no
 * step adds a binary rounding error. A digit string holds no decimal point; fractionDigits places
 * it counting from the right, so a carry that lengthens the string on the left doesn't move it.
 * The decimal separator is the only state kept between calls.
 */
#include "Measure.h"

#include "Units.h"
#include "form/paint/Density.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace measure {
namespace {

// A non-negative integer of any size, as base-10^9 limbs, least significant first.
class BigDecimal {
public:
    explicit BigDecimal(std::uint64_t value) {
        // Runs at least once, so zero still gets one limb and digits() can rely on back().
        do {
            m_limbs.push_back(static_cast<std::uint32_t>(value % kBase));
            value /= kBase;
        } while (value != 0);
    }
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : m_limbs) {
            // Cannot overflow: a limb below 10^9 times a 32-bit factor, plus the carry, stays
            // under 2^64.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        while (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    std::string digits() const {
        std::string text = std::to_string(m_limbs.back());
        // Lower limbs need their leading zeros: limbs {5, 1} read "1000000005", not "15".
        for (auto it = m_limbs.rbegin() + 1; it != m_limbs.rend(); ++it) {
            std::string limb = std::to_string(*it);
            text += std::string(9 - limb.size(), '0') + limb;
        }
        return text;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> m_limbs;
};

// The exact decimal expansion of a finite non-negative long double: its digits and how many
// of them stand after the decimal point.
struct Decimal {
    std::string digits;
    int fractionDigits = 0;
};

Decimal exactDecimal(long double value) {
    int exponent = 0;
    const long double fraction = std::frexp(value, &exponent); // value = fraction * 2^exponent
    // 64 significand bits make the scaled fraction an exact integer.
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    exponent -= 64;
    // Each halving saves a multiplication by 5 and a decimal place. 0.75 starts as 3 * 2^62 with
    // exponent -64 and ends as 3 with exponent -2, giving 3 * 25 = "75" with two fraction digits.
    while (significand != 0 && significand % 2 == 0 && exponent < 0) {
        significand /= 2;
        ++exponent;
    }
    BigDecimal number(significand);
    Decimal result;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i) {
            number.multiply(2);
        }
    } else {
        // m * 2^-k = m * 5^k / 10^k
        for (int i = 0; i < -exponent; ++i) {
            number.multiply(5);
        }
        result.fractionDigits = -exponent;
    }
    result.digits = number.digits();
    return result;
}

// Adds one unit in the last place of a digit string; returns false on a carry out of it.
bool incrementDigits(std::string& digits) {
    // "199" becomes "200"; "999" becomes "000" and returns false, and the caller must then put a 1
    // in front.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

// Rounds to `keep` significant digits, ties to even; the digits past them become zeros.
void roundToSignificant(Decimal& decimal, size_t keep) {
    std::string& d = decimal.digits;
    const size_t first = d.find_first_not_of('0');
    if (first == std::string::npos || d.size() - first <= keep) {
        return;
    }
    const size_t cut = first + keep;
    // A 5 is above half only if some later digit is not zero; otherwise it is an exact tie.
    const bool above =
        d[cut] > '5' || (d[cut] == '5' && d.find_first_not_of('0', cut + 1) != std::string::npos);
    const bool tie = d[cut] == '5' && !above;
    const bool odd = (d[cut - 1] - '0') % 2 == 1;
    std::string kept = d.substr(0, cut);
    if (above || (tie && odd)) {
        if (!incrementDigits(kept)) {
            kept.insert(kept.begin(), '1');
        }
    }
    d = kept + std::string(d.size() - cut, '0');
}

} // namespace

QString formatMeasure(long double value, const QString& suffix, QChar decimalSeparator) {
    if (!std::isfinite(value)) {
        return QStringLiteral("0");
    }
    // Pixels round by llrint, by default ties to even, so 2.5 gives "2"; the halves-up rule below
    // is for the other units.
    if (suffix == units::kPixelSuffix) {
        return QString::number(std::llrint(value));
    }
    const bool negative = std::signbit(value);
    Decimal decimal = exactDecimal(std::fabs(value));
    roundToSignificant(decimal, 18);

    // Split into whole part and at least three decimals.
    std::string& d = decimal.digits;
    if (decimal.fractionDigits < 3) {
        d.append(static_cast<size_t>(3 - decimal.fractionDigits), '0');
        decimal.fractionDigits = 3;
    }
    // Guarantees a digit before the point: "75" with three fraction digits becomes "0075", that is
    // 0.075.
    if (static_cast<int>(d.size()) <= decimal.fractionDigits) {
        d.insert(0, static_cast<size_t>(decimal.fractionDigits) - d.size() + 1, '0');
    }
    const size_t point = d.size() - static_cast<size_t>(decimal.fractionDigits);
    std::string kept = d.substr(0, point + 2); // whole part and two decimals
    // The third decimal alone decides, since halves go up. For 9.995, "999" carries to "000" and
    // becomes "1000", read as 10 and 00; wholeDigits is therefore taken afterwards.
    if (d[point + 2] >= '5' && !incrementDigits(kept)) {
        kept.insert(kept.begin(), '1');
    }
    const size_t wholeDigits = kept.size() - 2;
    std::string whole = kept.substr(0, wholeDigits);
    const size_t significant = whole.find_first_not_of('0');
    whole = significant == std::string::npos ? "0" : whole.substr(significant);
    const std::string decimals = kept.substr(wholeDigits);

    QString text;
    // The sign is decided after rounding, so -0.001 shows as zero without a minus.
    if (negative && (whole != "0" || decimals != "00")) {
        text += QLatin1Char('-');
    }
    text += QString::fromLatin1(whole.c_str());
    text += decimalSeparator;
    text += QString::fromLatin1(decimals.c_str());
    return text;
}

QChar userDecimalSeparator() {
    // Set on the first call, so later changes to the regional settings go unnoticed; a separator
    // that isn't exactly one character falls back to a point.
    static const QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.size() == 1 ? point.front() : QLatin1Char('.');
    }();
    return separator;
}

std::optional<long long> desktopPixels(long double devicePixels, int pixelsPerInch) {
    if (form::plausibleDensity(pixelsPerInch) != pixelsPerInch ||
        pixelsPerInch == form::kStandardDensity || !std::isfinite(devicePixels)) {
        return std::nullopt;
    }
    // The product is formed in long double before dividing, so nothing is truncated: 100 pixels at
    // 144 dpi give 66.67, hence 67.
    return std::llrint(devicePixels * form::kStandardDensity / pixelsPerInch);
}

} // namespace measure
