// Recolouring the editor's 39 themed pictures (about 914,000 pixels), which
// happens on every step of a colour theme slider: the editor's own path, a
// slider step on an open editor, against converting every pixel one by one.
// Also the one-off cost of reducing the sources to their palettes.

#include "core/NuvoxAudioProcessor.h"
#include "editor/ImagePalette.h"
#include "editor/NuvoxAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    std::int64_t themedPixels (const NuvoxAudioProcessorEditor& editor)
    {
        std::int64_t pixels = 0;
        for (const auto& image : editor.themedImages)
            pixels += (std::int64_t) image.getWidth() * image.getHeight();
        return pixels;
    }

    void countPixels (benchmark::State& state, std::int64_t pixels)
    {
        state.SetItemsProcessed (state.iterations() * pixels);
        state.counters["pixels"] = (double) pixels;
    }

    /** A hue slider step on an open editor: store, recolour all 39, repaint. */
    void BM_ThemeSliderStep (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        NuvoxAudioProcessor processor;
        NuvoxAudioProcessorEditor editor (&processor);
        double hue = 0.0;
        for (auto _ : state)
        {
            hue = hue >= 0.99 ? 0.0 : hue + 0.01;
            editor.hueSlider->setValue (hue, juce::sendNotificationSync);
        }
        countPixels (state, themedPixels (editor));
    }
    BENCHMARK (BM_ThemeSliderStep)->Unit (benchmark::kMillisecond);

    /** The same recolouring done pixel by pixel, without the palettes. */
    void BM_RecolourEveryPixel (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        NuvoxAudioProcessor processor;
        NuvoxAudioProcessorEditor editor (&processor);
        korvane::themeColours theme { 0.3f, 0.8f, 0.1f };
        for (auto _ : state)
        {
            theme.hue = theme.hue >= 0.99f ? 0.0f : theme.hue + 0.01f;
            for (size_t k = 0; k < editor.themedImages.size(); ++k)
            {
                auto& target = editor.themedImages[k];
                const bool withAlpha = target.getFormat() == juce::Image::ARGB;
                const juce::Image::BitmapData source (editor.sourceImages[k], juce::Image::BitmapData::readOnly);
                juce::Image::BitmapData data (target, juce::Image::BitmapData::writeOnly);
                for (int y = 0; y < target.getHeight(); ++y)
                    for (int x = 0; x < target.getWidth(); ++x)
                    {
                        const auto* in = source.getPixelPointer (x, y);
                        const auto stored = source.pixelFormat == juce::Image::ARGB ? reinterpret_cast<const juce::PixelARGB*> (in)->getInARGBMaskOrder()
                                                                                    : reinterpret_cast<const juce::PixelRGB*> (in)->getInARGBMaskOrder();
                        const juce::Colour c (withAlpha ? korvane::recolourWithAlpha (stored, theme) : korvane::recolourOpaque (stored, theme));
                        data.setPixelColour (x, y, c);
                    }
            }
            benchmark::ClobberMemory();
        }
        countPixels (state, themedPixels (editor));
    }
    BENCHMARK (BM_RecolourEveryPixel)->Unit (benchmark::kMillisecond);

    /** Reducing the 39 sources to their palettes, once per open window. */
    void BM_BuildPalettes (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI gui;
        std::vector<juce::Image> sources;
        std::int64_t pixels = 0;
        for (int k = 0; k < korvane::themed::numImages; ++k)
        {
            sources.push_back (korvane::themed::loadSource (k));
            pixels += (std::int64_t) sources.back().getWidth() * sources.back().getHeight();
        }
        int colours = 0;
        for (auto _ : state)
        {
            colours = 0;
            for (const auto& source : sources)
                colours += korvane::imagePalette (source).getNumColours();
            benchmark::DoNotOptimize (colours);
        }
        countPixels (state, pixels);
        state.counters["colours"] = colours;
    }
    BENCHMARK (BM_BuildPalettes)->Unit (benchmark::kMillisecond);
}
