// The shared behaviour tests' view of the kinds build's VST3 edition: the
// component and its controller made through the bundle's factory, values
// sent as a host sends them (normalized, at the block's first sample), and
// the output parameter changes the component writes read back.
#include <algorithm>
#include <cmath>
#include <memory>

#include "component_fixture.h"
#include "kinds_modules.h"
#include "kinds_plugin.h"

namespace vtkinds {
namespace {

// Drives one component and its controller by hand, as a host would, behind the KindsPlugin
// interface. The constructor starts the component, then asks it for its controller's class and
// creates that from a second handle on the bundle; ok() must hold before the other calls, since
// they use both without a check. Each run() sends its values and audio in one block and keeps the
// component's output changes, which peakSent() reads afterwards.
class Vst3KindsPlugin : public KindsPlugin {
  public:
    explicit Vst3KindsPlugin(double sampleRate)
        : component_(kVst3Bundle), module_(vthost::bundlePath(kVst3Bundle), true) {
        // error_ stays empty here, so error() passes on the component's own message.
        if (!component_.ok()) return;
        if (!component_.start(sampleRate)) {
            error_ = "the component did not start";
            return;
        }
        Steinberg_TUID cid;
        Steinberg_IPluginFactory3* factory = module_.factory();
        void* obj = nullptr;
        // The order matters: cid is filled before createInstance reads it, and the null check on
        // the factory stands before its use.
        if (component_.c().getControllerClassId(component_.component, cid) != Steinberg_kResultOk ||
            !factory ||
            factory->lpVtbl->createInstance(factory, cid, Steinberg_Vst_IEditController_iid, &obj) !=
                Steinberg_kResultOk) {
            error_ = "no controller";
            return;
        }
        controller_ = static_cast<Steinberg_Vst_IEditController*>(obj);
    }
    ~Vst3KindsPlugin() override {
        // This body runs before the members are destroyed, so the controller's code is still
        // loaded when it is released.
        if (controller_) controller_->lpVtbl->release(controller_);
    }

    bool ok() const override { return component_.ok() && controller_ && error_.empty(); }
    std::string error() const override { return error_.empty() ? component_.error() : error_; }
    size_t channels() const override {
        // A failed query or unequal input and output counts give 0.
        Steinberg_Vst_BusInfo in{}, out{};
        const auto& c = component_.c();
        if (c.getBusInfo(component_.component, Steinberg_Vst_MediaTypes_kAudio,
                         Steinberg_Vst_BusDirections_kInput, 0, &in) != Steinberg_kResultOk ||
            c.getBusInfo(component_.component, Steinberg_Vst_MediaTypes_kAudio,
                         Steinberg_Vst_BusDirections_kOutput, 0, &out) != Steinberg_kResultOk ||
            in.channelCount != out.channelCount)
            return 0;
        return static_cast<size_t>(in.channelCount);
    }
    // Follows a value to the plug-in without running it: plain to clamped normalized, back to
    // plain, then through the table's rule for host values.
    double arrival(int row, double plain) const override {
        return parameterPlainFromHostValue(kRows[row],
                                           parameterPlainFromNormalized(kRows[row], normalized(row, plain)));
    }
    // x needs at least one channel, and the first one's length sets the block size for all.
    Channels run(const Values& values, const Channels& x, bool inPlace) override {
        const int32_t n = static_cast<int32_t>(x[0].size());
        vthost::ProcessBlock block(n, static_cast<int32_t>(x.size()), inPlace);
        for (size_t c = 0; c < x.size(); ++c) std::copy(x[c].begin(), x[c].end(), block.input(int32_t(c)));
        vthost::ParameterChanges changes;
        for (const auto& r : values.rows)
            changes.addQueue(kRows[r.first].id).addPoint(0, normalized(r.first, r.second));
        block.setParameterChanges(&changes);
        // A new list for each run keeps an earlier block's changes out of peakSent(); as a member
        // it outlives the block that points to it.
        outputChanges_ = std::make_unique<vthost::ParameterChanges>();
        block.data.outputParameterChanges = outputChanges_->asInterface();
        component_.process(block);
        Channels y(x.size());
        for (size_t c = 0; c < x.size(); ++c)
            y[c].assign(block.output(int32_t(c)), block.output(int32_t(c)) + n);
        return y;
    }
    int64_t tail() const override { return component_.p().getTailSamples(component_.processor); }
    int64_t latency() const override { return component_.p().getLatencySamples(component_.processor); }

    // A read-only row is one the host may not automate.
    bool marksReadOnly() const override {
        // getParameterInfo takes an index, not an id, so this relies on the controller listing its
        // parameters in the order of kRows.
        Steinberg_Vst_ParameterInfo info{};
        return controller_->lpVtbl->getParameterInfo(controller_, kPeak, &info) == Steinberg_kResultOk &&
               !(info.flags & Steinberg_Vst_ParameterInfo_ParameterFlags_kCanAutomate);
    }
    double peakSent() const override {
        // NaN means no peak was sent, or nothing has run yet; otherwise the last point written
        // wins.
        double sent = std::nan("");
        for (int32_t q = 0; outputChanges_ && q < outputChanges_->queueCount(); ++q) {
            const vthost::ParamValueQueue& queue = outputChanges_->queue(q);
            if (queue.id == kRows[kPeak].id && !queue.points.empty())
                sent = parameterPlainFromNormalized(kRows[kPeak], queue.points.back().value);
        }
        return sent;
    }
    // The host reads a meter from what the component sent.
    double peakRead() const override { return peakSent(); }

  private:
    // The normalized value a host sends for a plain value, within 0..1.
    static double normalized(int row, double plain) {
        return std::clamp(parameterNormalizedFromPlain(kRows[row], plain), 0.0, 1.0);
    }

    // Members are destroyed in reverse order, so module_ goes before component_.
    vtcomponent::Component component_;
    vthost::LoadedModule module_;  // the controller's, released before it closes
    Steinberg_Vst_IEditController* controller_ = nullptr;
    std::unique_ptr<vthost::ParameterChanges> outputChanges_;
    std::string error_;
};

}  // namespace

const char* const kKindsFormat = "VST3";

std::unique_ptr<KindsPlugin> makeKindsPlugin(double sampleRate) {
    return std::make_unique<Vst3KindsPlugin>(sampleRate);
}

}  // namespace vtkinds
