// Reads a file saved by the tool with three.js's IESLoader and checks what
// it found: 91 vertical angles 0..90, one horizontal angle 0, and the
// saved intensities.
//
// usage: node ies-loader-check.mjs WRITER FOLDER
//   WRITER  the program that saves the sample file and prints its curve
//   FOLDER  holds node_modules/three (the pinned version)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [writer, folder] = process.argv.slice(2);
const file = path.join(folder, 'sample.ies');
const curve = JSON.parse(execFileSync(writer, [file], { encoding: 'utf8' }));
const bytes = readFileSync(file, 'latin1');
assert.equal(bytes.length, 2860);

// The loader keeps its parsed lamp to itself: a copy of the installed
// module next to it exports it as well.
const threeDir = path.join(folder, 'node_modules', 'three');
const source = readFileSync(path.join(threeDir, 'examples/jsm/loaders/IESLoader.js'), 'utf8');
assert.ok(source.includes('export { IESLoader };'), 'IESLoader.js has changed its exports');
const inspect = path.join(folder, 'IESLoaderInspect.mjs');
writeFileSync(inspect, source.replace('export { IESLoader };', 'export { IESLoader, IESLamp };'));
const { IESLoader, IESLamp } = await import(pathToFileURL(inspect).href);
const { FloatType } = await import(pathToFileURL(path.join(threeDir, 'build/three.module.js')).href);

// Its line reader takes an empty line for a value 0 (LM-63 separates values
// by any white space, so an empty line is no value): it gets the file with
// the empty line 5 left out, and only that.
const lines = bytes.split('\r\n');
assert.equal(lines[4], '');
assert.equal(lines.filter((line) => line === '').length, 2); // line 5 and after the last line end
const text = [...lines.slice(0, 4), ...lines.slice(5)].join('\r\n');

const expected = curve.map(Math.exp);
const peak = Math.max(...expected);
const normalised = expected.map((v) => v / peak);

const lamp = new IESLamp(text);
assert.equal(lamp.numVerAngles, 91);
assert.deepEqual(lamp.verAngles, Array.from({ length: 91 }, (_, n) => n));
assert.equal(lamp.numHorAngles, 1);
assert.deepEqual(lamp.horAngles, [0]);
assert.equal(lamp.lumens, 853);
assert.equal(lamp.multiplier, 1);
assert.equal(lamp.inputWatts, 75);
assert.equal(lamp.candelaValues.length, 1);
assert.equal(lamp.candelaValues[0].length, 91);
// The loader scales to the brightest value; the file has 15 digits.
lamp.candelaValues[0].forEach((value, n) => {
  assert.ok(Math.abs(value - normalised[n]) <= 1e-14 * normalised[n], `intensity at ${n} degrees: ${value} for ${normalised[n]}`);
});

// What a scene gets: one row of 180 samples over 0..180 degrees.
const loader = new IESLoader();
loader.type = FloatType;
const texture = loader.parse(text);
assert.equal(texture.image.width, 180);
assert.equal(texture.image.height, 1);
for (let i = 0; i < 90; ++i) {
  const angle = (i * 180) / 179;
  const low = Math.floor(angle);
  const want = normalised[low] + (normalised[low + 1] - normalised[low]) * (angle - low);
  const got = texture.image.data[i];
  assert.ok(Math.abs(got - want) <= 1e-6 * want + 1e-9, `texture at ${angle} degrees: ${got} for ${want}`);
}

console.log('IESLoader read 91 vertical angles, 1 horizontal angle and 91 intensities');
