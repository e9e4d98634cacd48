// The kinds test build's plug-in as one format's host drives it, for the
// behaviour tests every format shares (core_behaviour_test.cpp): each
// format's test executable links one driver that defines makeKindsPlugin.
#ifndef VT_TEST_KINDS_PLUGIN_H
#define VT_TEST_KINDS_PLUGIN_H

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kinds_reference.h"

namespace vtkinds {

// Values a host sets at the first frame of a block: row and plain value.
struct Values {
    std::vector<std::pair<int, double>> rows;
    Values& set(int row, double plain) {
        rows.emplace_back(row, plain);
        return *this;
    }
};

class KindsPlugin {
  public:
    virtual ~KindsPlugin() = default;

    virtual bool ok() const = 0;
    virtual std::string error() const = 0;
    // The channels of the main input and output the plug-in offers.
    virtual size_t channels() const = 0;
    // The plain value the core is given when the host sets the row to
    // `plain` the format's way (CLAP: the plain value; VST3: the normalized
    // value of it, within 0..1).
    virtual double arrival(int row, double plain) const = 0;
    // One block of x (channels() channels) with the values set at its start;
    // the output, in place over the input's buffers or in buffers of its own.
    virtual Channels run(const Values& values, const Channels& x, bool inPlace) = 0;
    // The tail and latency in samples the format reports, or -1 where it has none to report.
    virtual int64_t tail() const = 0;
    virtual int64_t latency() const = 0;

    // Whether the format marks the read-only rows as such (and so reports them).
    virtual bool marksReadOnly() const = 0;
    // The peak row's plain value as the format sent it to the host with the
    // last block (NaN when it sent none), and as the host reads it afterwards.
    virtual double peakSent() const = 0;
    virtual double peakRead() const = 0;
};

// A plug-in of the format's module, created and activated at this rate.
std::unique_ptr<KindsPlugin> makeKindsPlugin(double sampleRate);
// The format's name, for messages.
extern const char* const kKindsFormat;

}  // namespace vtkinds

#endif
